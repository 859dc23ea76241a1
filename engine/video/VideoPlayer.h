#pragma once
// Plays a local video file into a streaming texture, silently (no audio track is decoded). Prepare()
// opens the file and decodes on a worker thread; once the first frame is in, prepareCompleted is raised
// and the clip plays by itself at its own frame rate and size; at its end loopPointReached is raised.
// Untrusted files are expected: only MP4 with H.264 and WebM with VP8 or VP9 are opened, frames are at
// most MaxFrameSize on each side, and a corrupt or truncated file ends in errorReceived, never a crash.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"

namespace engine {

class VideoDecoder;

class VideoPlayer : public Script<VideoPlayer> {
public:
    static constexpr int MaxFrameSize = 2048;

    VideoPlayer();
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // The file to play.
    std::string url;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Prepare();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return frameRate_; }
    // The texture the frames go to; made when the clip is prepared, at the clip's frame size.
    std::shared_ptr<Texture> texture() const { return texture_; }
    // Frames put on the texture since the clip was prepared.
    int framesShown() const { return framesShown_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fail(const std::string& message);

    std::unique_ptr<VideoDecoder> decoder_;
    std::string openError_;
    std::shared_ptr<Texture> texture_;
    bool prepared_ = false;
    bool playing_ = false;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0;
    double startTime_ = 0;
    int framesShown_ = 0;
};

}  // namespace engine
