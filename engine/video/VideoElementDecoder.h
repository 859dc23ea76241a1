#pragma once
// The browser's VideoDecoder (engine/platform/Platform.h): the page's own <video> element decodes the
// file (muted, off screen) and each new frame is read back as RGBA. The browser decodes off the page's
// thread and in hardware where it can, and no decoder is downloaded with the game. The same files as
// on the desktop are refused before the element sees them: only MP4 with H.264 and WebM with VP8 or VP9.
#include <string>

#include "engine/video/VideoDecoder.h"

namespace engine {

class VideoElementDecoder : public VideoDecoder {
public:
    VideoElementDecoder(const std::string& path, int maxSide);
    ~VideoElementDecoder() override;

    Status status() const override;
    std::string error() const override;
    int width() const override;
    int height() const override;
    double frameRate() const override { return 30; }  // the element does not tell; frames come as shown
    std::optional<Frame> TakeDue(double seconds) override;
    bool Finished() const override;

    // Why the file is not one we play; empty when it is.
    static std::string Refusal(const std::string& path);

private:
    int id_ = 0;  // the page's element; 0 when the file was refused
    std::string refused_;
};

}  // namespace engine
