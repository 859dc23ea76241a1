// The saved JSON lists (the shop's unlocked skins and the like): read back, and what reads must write
// out and read again to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "base/JsonUtils.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::vector<int> list;
    try {
        list = Zest::JsonUtils::DeserializeObject<std::vector<int>>(text);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string saved = Zest::JsonUtils::SerializeObject(list);
    if (Zest::JsonUtils::DeserializeObject<std::vector<int>>(saved) != list) std::abort();
    return 0;
}
