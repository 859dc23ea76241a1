#pragma once
// Decodes one video file on a worker thread into a short queue of RGBA frames. Only MP4 with H.264
// and WebM with VP8 or VP9 are opened; frames over the size cap, a corrupt or a truncated file end in
// an error. The main thread takes the frames; it never waits on the decoder.
//
// The decoder lives in a module opened on the first Open (see ffmpeg/), so the FFmpeg libraries cost
// nothing to a run that plays no video.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
public:
    struct Frame {
        double seconds = 0;  // when it is due, from the start of the clip
        std::vector<std::uint8_t> rgba;
    };
    enum class Status { Opening, Ready, Ended, Failed };
    // The queue is filled up to this many frames ahead.
    static constexpr std::size_t QueueLength = 6;

    virtual ~VideoDecoder() = default;

    virtual Status status() const = 0;
    virtual std::string error() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double frameRate() const = 0;
    // The oldest decoded frame when it is due at `seconds`; the decoder then goes on.
    virtual std::optional<Frame> TakeDue(double seconds) = 0;
    // No frame waits and the decoder reached the end of the file.
    virtual bool Finished() const = 0;

    // Starts decoding the file; nullptr, with the reason in `error`, when the decoder module cannot be
    // loaded. The module is looked for at $ENGINE_VIDEO_MODULE, beside the program, in <prefix>/lib of
    // an installed one, then where the build put it, then on the library path.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, int maxSide, std::string* error);
    // Whether the module has been loaded in this process.
    static bool ModuleLoaded();
};

}  // namespace engine
