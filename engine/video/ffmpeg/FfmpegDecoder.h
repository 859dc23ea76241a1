#pragma once
// The decoder on FFmpeg, built as a module of its own that the engine opens on first use, so a run
// that plays no video never loads the FFmpeg libraries. Decodes on a worker thread into a short queue.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/video/VideoDecoder.h"

namespace engine {

class FfmpegDecoder : public VideoDecoder {
public:
    // Clips announced as longer are refused (promotion clips last seconds).
    static constexpr int MaxSeconds = 600;
    // Larger files are refused before they are opened (the cache downloads clips of 32 MiB at most).
    static constexpr long long MaxFileBytes = 64LL << 20;

    FfmpegDecoder(std::string path, int maxSide);
    ~FfmpegDecoder() override;

    Status status() const override;
    std::string error() const override;
    int width() const override { return width_.load(); }
    int height() const override { return height_.load(); }
    double frameRate() const override;
    std::optional<Frame> TakeDue(double seconds) override;
    bool Finished() const override;

private:
    void Run();
    static int Interrupted(void* self);
    void Fail(const std::string& message);

    const std::string path_;
    const int maxSide_;
    std::atomic<int> width_{0};
    std::atomic<int> height_{0};
    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::deque<Frame> frames_;
    Status status_ = Status::Opening;
    bool endOfFile_ = false;
    std::string error_;
    double frameRate_ = 0;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace engine
