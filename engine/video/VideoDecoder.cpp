/*
 * Finds the video module at run time and makes decoders through the one function it exports. The
 * first Open walks the candidate paths under a mutex and keeps either the function pointer or an
 * error text in a process-wide Module; later calls reuse that outcome, failure included. Decoders
 * are created after the lock is released.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/core/AppInfo.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

constexpr const char* kModuleName = "libengine_video_ffmpeg.so";
using OpenFn = VideoDecoder* (*)(const char*, int);

// One load attempt's outcome, shared by the whole process. The mutex guards tried, open and error;
// loaded is atomic so that it can be read without waiting for a load in progress.
struct Module {
    std::mutex mutex;
    bool tried = false;
    OpenFn open = nullptr;
    std::string error;
    std::atomic<bool> loaded{false};
};

Module& TheModule() {
    static Module m;
    return m;
}

// Lists places in order of preference, the environment variable first. The bare name comes last
// and has no slash, which makes dlopen search the library path.
std::vector<std::string> Candidates() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("ENGINE_VIDEO_MODULE"); env && *env) paths.emplace_back(env);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        paths.push_back((exe.parent_path() / kModuleName).string());
        // An installed program: its modules where the program says they are installed.
        if (const std::string modules = AppInfo::Current().installedModules; !modules.empty())
            paths.push_back((exe.parent_path() / modules / kModuleName).lexically_normal().string());
    }
#ifdef ENGINE_VIDEO_MODULE_DIR
    paths.push_back(std::string(ENGINE_VIDEO_MODULE_DIR) + "/" + kModuleName);
#endif
    paths.emplace_back(kModuleName);
    return paths;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, int maxSide, std::string* error) {
    auto& m = TheModule();
    {
        std::lock_guard lock(m.mutex);
        // Set before the attempt, so a failed search is not repeated for each video.
        if (!m.tried) {
            m.tried = true;
            for (const auto& candidate : Candidates()) {
                // Only files that exist are tried by path; the bare name goes to the library path.
                if (candidate.find('/') != std::string::npos && !std::filesystem::exists(candidate)) continue;
                // RTLD_NOW makes unresolved functions fail here instead of in the middle of
                // decoding. The handle stays open because m.open points into the module.
                void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
                if (!handle) {
                    const char* why = dlerror();
                    m.error = why ? why : "cannot load the video module";
                    continue;
                }
                m.open = reinterpret_cast<OpenFn>(dlsym(handle, "EngineVideoOpen"));
                if (m.open) break;
                m.error = "the video module has no decoder";
            }
            if (!m.open && m.error.empty())
                m.error = std::string("the video module ") + kModuleName + " is missing";
            m.loaded = m.open != nullptr;
        }
        if (!m.open) {
            if (error) *error = "Cannot play videos: " + m.error;
            return nullptr;
        }
    }
    // Needs no lock: m.open no longer changes after the first attempt. The caller owns the
    // decoder.
    return std::unique_ptr<VideoDecoder>(m.open(path.c_str(), maxSide));
}

bool VideoDecoder::ModuleLoaded() {
    return TheModule().loaded.load();
}

}  // namespace engine
