#include "engine/platform/Platform.h"

#include <emscripten.h>

namespace engine {

PlatformKind CurrentPlatform() {
    return PlatformKind::Browser;
}

bool NetworkInterfaceUp() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace engine
