#include "engine/video/ffmpeg/FfmpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

// The closers let unique_ptr free FFmpeg objects on each early return. Several FFmpeg functions
// take the pointer's address to null it, so the closer's own copy is handed over.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScaleCloser {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// With `anyCodec`, only the container is asked about.
bool AllowedContainer(const char* name, AVCodecID codec, bool anyCodec = false) {
    const std::string format = name ? name : "";
    const bool mp4 = format.find("mp4") != std::string::npos;
    const bool webm =
        format.find("webm") != std::string::npos || format.find("matroska") != std::string::npos;
    if (anyCodec) return mp4 || webm;
    if (mp4) return codec == AV_CODEC_ID_H264;
    if (webm) return codec == AV_CODEC_ID_VP8 || codec == AV_CODEC_ID_VP9;
    return false;
}

}  // namespace

FfmpegDecoder::FfmpegDecoder(std::string path, int maxSide) : path_(std::move(path)), maxSide_(maxSide) {
    // Started in the body, when all members exist, because Run uses them at once.
    worker_ = std::thread([this] { Run(); });
}

FfmpegDecoder::~FfmpegDecoder() {
    stop_ = true;
    room_.notify_all();
    // The join must come before the members are destroyed, since Run uses them until it returns.
    if (worker_.joinable()) worker_.join();
}

VideoDecoder::Status FfmpegDecoder::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string FfmpegDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

double FfmpegDecoder::frameRate() const {
    std::lock_guard lock(mutex_);
    return frameRate_;
}

// Hands out at most one frame per call. At 30 frames per second, calls with 0.05 return the frames
// due at 0 and 0.033, then nothing, as the next is due at 0.067.
std::optional<VideoDecoder::Frame> FfmpegDecoder::TakeDue(double seconds) {
    std::lock_guard lock(mutex_);
    if (frames_.empty() || frames_.front().seconds > seconds) return std::nullopt;
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    room_.notify_all();
    return frame;
}

bool FfmpegDecoder::Finished() const {
    std::lock_guard lock(mutex_);
    // Both are needed: the worker can reach the end while decoded frames still wait to be taken.
    return endOfFile_ && frames_.empty();
}

// Takes the mutex itself, so it must not be called with the mutex held. Queued frames are dropped,
// and none is shown after a failure.
void FfmpegDecoder::Fail(const std::string& message) {
    std::lock_guard lock(mutex_);
    status_ = Status::Failed;
    error_ = message;
    frames_.clear();
}

int FfmpegDecoder::Interrupted(void* self) {
    return static_cast<FfmpegDecoder*>(self)->stop_.load() ? 1 : 0;
}

void FfmpegDecoder::Run() {
    // Only a regular file of a clip's size: never a FIFO, a device or a runaway file.
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        Fail("Cannot open the video file");
        return;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > MaxFileBytes) {
        Fail(S_ISREG(st.st_mode) ? "The video file is larger than " + std::to_string(MaxFileBytes) + " bytes"
                                 : "The video file is not a regular file");
        return;
    }
    AVFormatContext* rawFormat = avformat_alloc_context();
    if (!rawFormat) {
        Fail("Cannot open the video file");
        return;
    }
    // Any wait inside FFmpeg (reading, probing) ends as soon as the player lets go of the decoder.
    rawFormat->interrupt_callback = {&FfmpegDecoder::Interrupted, this};
    if (avformat_open_input(&rawFormat, path_.c_str(), nullptr, nullptr) < 0) {
        Fail("Cannot open the video file");
        return;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    // What the container's header says is checked before a single frame is decoded: probing the streams
    // decodes, and a header announcing a huge picture would have it allocated first.
    if (!AllowedContainer(format->iformat ? format->iformat->name : nullptr, AV_CODEC_ID_NONE, true)) {
        Fail("Only MP4 with H.264 and WebM with VP8 or VP9 are played");
        return;
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* announced = format->streams[i]->codecpar;
        if (announced->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        if (!AllowedContainer(format->iformat->name, announced->codec_id)) {
            Fail("Only MP4 with H.264 and WebM with VP8 or VP9 are played");
            return;
        }
        if (announced->width > maxSide_ || announced->height > maxSide_) {
            Fail("The video's frame size is not supported");
            return;
        }
    }
    if (format->duration != AV_NOPTS_VALUE && format->duration > std::int64_t(MaxSeconds) * AV_TIME_BASE) {
        Fail("The video is longer than " + std::to_string(MaxSeconds) + " seconds");
        return;
    }
    if (avformat_find_stream_info(format.get(), nullptr) < 0) {
        Fail(stop_ ? "Stopped" : "Cannot read the video file");
        return;
    }
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        Fail("The file has no video stream");
        return;
    }
    AVStream* stream = format->streams[index];
    const AVCodecParameters* params = stream->codecpar;
    if (!AllowedContainer(format->iformat ? format->iformat->name : nullptr, params->codec_id)) {
        Fail("Only MP4 with H.264 and WebM with VP8 or VP9 are played");
        return;
    }
    if (params->width <= 0 || params->height <= 0 || params->width > maxSide_ || params->height > maxSide_) {
        Fail("The video's frame size is not supported");
        return;
    }
    const AVCodec* codec = avcodec_find_decoder(params->codec_id);
    if (!codec) {
        Fail("No decoder for the video");
        return;
    }
    std::unique_ptr<AVCodecContext, CodecCloser> context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), params) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
        Fail("Cannot start the video decoder");
        return;
    }
    // Every stream but the picture is dropped by the demuxer: the player is silent.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (int(i) != index) format->streams[i]->discard = AVDISCARD_ALL;

    const int w = params->width;
    const int h = params->height;
    AVRational rate = av_guess_frame_rate(format.get(), stream, nullptr);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    {
        std::lock_guard lock(mutex_);
        frameRate_ = fps;
    }
    width_ = w;
    height_ = h;

    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    std::unique_ptr<SwsContext, ScaleCloser> scale;
    int decoded = 0;
    const double timeBase = av_q2d(stream->time_base);

    const auto deliver = [&]() -> bool {
        // A stream may change size mid-way; anything but the size it announced is refused.
        if (frame->width != w || frame->height != h) {
            Fail("The video's frame size changed");
            return false;
        }
        scale.reset(sws_getCachedContext(scale.release(), w, h, AVPixelFormat(frame->format), w, h,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale) {
            Fail("Cannot convert the video's frames");
            return false;
        }
        Frame out;
        out.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
        uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int pitches[4] = {w * 4, 0, 0, 0};
        sws_scale(scale.get(), frame->data, frame->linesize, 0, h, planes, pitches);
        // Frames are due one after another at the clip's frame rate from its first one.
        out.seconds = decoded / fps;
        (void)timeBase;
        ++decoded;
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stop_ || frames_.size() < QueueLength; });
        if (stop_) return false;
        frames_.push_back(std::move(out));
        if (status_ == Status::Opening) status_ = Status::Ready;
        return true;
    };
    const auto drain = [&]() -> int {
        for (;;) {
            const int r = avcodec_receive_frame(context.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return r;
            if (r < 0) {
                Fail("The video file is damaged");
                return r;
            }
            const bool ok = deliver();
            av_frame_unref(frame.get());
            if (!ok) return -1;
        }
    };

    while (!stop_) {
        const int r = av_read_frame(format.get(), packet.get());
        if (r == AVERROR_EOF) break;
        if (r < 0) {
            Fail("The video file is damaged or truncated");
            return;
        }
        if (packet->stream_index == index) {
            if (avcodec_send_packet(context.get(), packet.get()) < 0) {
                av_packet_unref(packet.get());
                Fail("The video file is damaged");
                return;
            }
            const int d = drain();
            if (d != AVERROR(EAGAIN) && d != AVERROR_EOF) {
                av_packet_unref(packet.get());
                return;
            }
        }
        av_packet_unref(packet.get());
    }
    if (stop_) return;
    avcodec_send_packet(context.get(), nullptr);
    const int d = drain();
    if (d != AVERROR(EAGAIN) && d != AVERROR_EOF) return;
    std::lock_guard lock(mutex_);
    if (decoded == 0) {
        status_ = Status::Failed;
        error_ = "The video file holds no frame";
        return;
    }
    endOfFile_ = true;
    if (status_ == Status::Opening) status_ = Status::Ready;
}

}  // namespace engine

// The module's one entry, found by name when the engine loads it.
extern "C" engine::VideoDecoder* EngineVideoOpen(const char* path, int maxSide) {
    // The path is copied into the decoder, so the caller's string may go afterwards. Ownership
    // passes to the caller.
    return new engine::FfmpegDecoder(path, maxSide);
}
