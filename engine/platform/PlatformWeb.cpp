#include "engine/platform/Platform.h"

#include <emscripten.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>

// For the page's measures (tests/web/measure.mjs): the program's heap, in bytes in use and up to its
// top, where the WebAssembly memory's size only says how far it ever grew.
extern "C" EMSCRIPTEN_KEEPALIVE double ballsort_heap_in_use() {
    return double(mallinfo().uordblks);
}
extern "C" EMSCRIPTEN_KEEPALIVE double ballsort_heap_top() {
    return double(reinterpret_cast<std::uintptr_t>(sbrk(0)));
}

namespace engine {

PlatformKind CurrentPlatform() {
    return PlatformKind::Browser;
}

bool NetworkInterfaceUp() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace engine
