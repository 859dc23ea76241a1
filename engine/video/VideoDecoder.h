#pragma once
// Decodes one video file on a worker thread into a short queue of RGBA frames. Only MP4 with H.264
// and WebM with VP8 or VP9 are opened; frames over the size cap, a corrupt or a truncated file end in
// an error. The main thread takes the frames; it never waits on the decoder.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class VideoDecoder {
public:
    struct Frame {
        double seconds = 0;  // when it is due, from the start of the clip
        std::vector<std::uint8_t> rgba;
    };
    enum class Status { Opening, Ready, Ended, Failed };

    VideoDecoder(std::string path, int maxSide);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    Status status() const;
    std::string error() const;
    int width() const { return width_.load(); }
    int height() const { return height_.load(); }
    double frameRate() const;
    // The oldest decoded frame when it is due at `seconds`; the decoder then goes on.
    std::optional<Frame> TakeDue(double seconds);
    // No frame waits and the decoder reached the end of the file.
    bool Finished() const;
    // The queue is filled up to this many frames ahead.
    static constexpr std::size_t QueueLength = 6;

private:
    void Run();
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
