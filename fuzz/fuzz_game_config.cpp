// The settings asset, read through the game's own loader from a resources folder of its own; what it
// reads must write out as JSON and read back to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "zest/ZestGameConfig.h"

namespace {
std::string& AssetPath() {
    static std::string path;
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    const std::string folder = fuzz::ScratchFolder("settings");
    engine::Resources::SetRoot(folder);
    AssetPath() = folder + "/" + Zest::ZestGameConfig::ResourceName + ".json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    {
        std::ofstream out(AssetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
        if (!out) std::abort();
    }
    const Zest::ZestGameConfig config = Zest::ZestGameConfig::Load();
    const nlohmann::json written = config;
    const Zest::ZestGameConfig again = written.get<Zest::ZestGameConfig>();
    if (nlohmann::json(again) != written) std::abort();
    (void)Zest::ZestGameConfig::InstagramURL();
    (void)Zest::ZestGameConfig::FacebookURL();
    return 0;
}
