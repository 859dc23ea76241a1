#include "engine/video/VideoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// A copy starts idle with the same file: a running decoder belongs to the original.
VideoPlayer::VideoPlayer(const VideoPlayer& other) : Script<VideoPlayer>(other), url(other.url) {}

void VideoPlayer::Prepare() {
    Stop();
    std::string error;
    decoder_ = VideoDecoder::Open(url, MaxFrameSize, &error);
    // Reported on the next frame, as a decoding error would be.
    if (!decoder_) openError_ = error;
}

void VideoPlayer::Stop() {
    decoder_.reset();
    openError_.clear();
    prepared_ = false;
    playing_ = false;
    framesShown_ = 0;
}

void VideoPlayer::Fail(const std::string& message) {
    Stop();
    errorReceived.Invoke(this, message);
}

void VideoPlayer::Update() {
    if (!openError_.empty()) {
        const std::string error = std::move(openError_);
        openError_.clear();
        Fail(error);
        return;
    }
    if (!decoder_) return;
    // Opening on the decoder's thread, or showing frames as they fall due.
    if (!prepared_ || playing_) Engine::Current().RequestFrame();
    const auto status = decoder_->status();
    if (status == VideoDecoder::Status::Failed) {
        Fail(decoder_->error());
        return;
    }
    if (!prepared_) {
        if (status == VideoDecoder::Status::Opening) return;
        width_ = decoder_->width();
        height_ = decoder_->height();
        frameRate_ = decoder_->frameRate();
        if (!texture_ || texture_->width() != width_ || texture_->height() != height_)
            texture_ = Texture::Streaming(width_, height_);
        prepared_ = true;
        playing_ = true;
        startTime_ = Time::unscaledTimeAsDouble();
        // The first frame is on the texture when the clip is reported prepared.
        if (auto frame = decoder_->TakeDue(0)) {
            if (texture_) texture_->Update(frame->rgba.data(), width_ * 4);
            ++framesShown_;
        }
        prepareCompleted.Invoke(this);
        return;
    }
    // Only the newest due frame is uploaded; a slow frame never makes the clip fall behind its clock.
    const double now = Time::unscaledTimeAsDouble() - startTime_;
    std::optional<VideoDecoder::Frame> latest;
    while (auto frame = decoder_->TakeDue(now)) latest = std::move(frame);
    if (latest) {
        if (texture_) texture_->Update(latest->rgba.data(), width_ * 4);
        ++framesShown_;
    }
    if (decoder_ && decoder_->Finished()) {
        decoder_.reset();
        playing_ = false;
        loopPointReached.Invoke(this);
    }
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Stop();
}

}  // namespace engine
