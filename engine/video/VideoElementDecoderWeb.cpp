#include "engine/video/VideoElementDecoder.h"

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace engine {

// The page's side: one muted element per decoder, its newest frame drawn on a canvas of the clip's size.
// States: 0 opening, 1 ready, 2 ended, 3 failed.
EM_JS(int, ballsort_video_open, (const char* path, const char* type, int maxSide), {
    var videos = Module.ballsortVideos || (Module.ballsortVideos = {next : 1, all : new Map()});
    var id = videos.next++;
    var v =
        {state : 0, error : "", width : 0, height : 0, shown : -1, element : document.createElement("video")};
    videos.all.set(id, v);
    var fail = function(why) {
        if (v.state == 3) return;
        v.state = 3;
        v.error = why;
    };
    try {
        var bytes = FS.readFile(UTF8ToString(path));
        v.url = URL.createObjectURL(new Blob([bytes], {
            type:
                UTF8ToString(type)
        }));
    } catch (e) {
        fail("Cannot read the video file");
        return id;
    }
    var el = v.element;
    el.muted = true;
    el.playsInline = true;
    el.preload = "auto";
    el.addEventListener(
        "loadeddata", function() {
            if (v.state != 0) return;
            if (el.videoWidth <= 0 || el.videoHeight <= 0) return fail("The video has no picture");
            if (el.videoWidth > maxSide || el.videoHeight > maxSide)
                return fail("Video frames of " + el.videoWidth + "x" + el.videoHeight +
                            " are over the limit of " + maxSide);
            v.width = el.videoWidth;
            v.height = el.videoHeight;
            v.canvas = document.createElement("canvas");
            v.canvas.width = v.width;
            v.canvas.height = v.height;
            v.context = v.canvas.getContext("2d", {willReadFrequently : true});
            v.state = 1;
            el.play().catch(function() { fail("The browser would not play the video"); });
        });
    el.addEventListener(
        "ended", function() {
            if (v.state == 1) v.state = 2;
        });
    el.addEventListener(
        "error", function() { fail("The video is corrupt or cannot be decoded"); });
    el.src = v.url;
    return id;
});

EM_JS(int, ballsort_video_state, (int id), { return Module.ballsortVideos.all.get(id).state; });
EM_JS(int, ballsort_video_width, (int id), { return Module.ballsortVideos.all.get(id).width; });
EM_JS(int, ballsort_video_height, (int id), { return Module.ballsortVideos.all.get(id).height; });

EM_JS(char*, ballsort_video_error, (int id), {
    var text = Module.ballsortVideos.all.get(id).error;
    return Module.ballsortNewString(text);
});

// The element's frame when it is one not taken yet: copied into `out` (width * height * 4 bytes); its
// time in seconds, or -1 when there is none.
EM_JS(double, ballsort_video_take, (int id, unsigned char* out), {
    var v = Module.ballsortVideos.all.get(id);
    if (v.state != 1 && v.state != 2) return -1;
    var t = v.element.currentTime;
    if (t == v.shown) return -1;
    v.shown = t;
    v.context.drawImage(v.element, 0, 0, v.width, v.height);
    HEAPU8.set(v.context.getImageData(0, 0, v.width, v.height).data, out);
    return t;
});

EM_JS(int, ballsort_video_fresh, (int id), {
    var v = Module.ballsortVideos.all.get(id);
    return (v.state == 1 || v.state == 2) && v.element.currentTime != v.shown ? 1 : 0;
});

EM_JS(int, ballsort_video_taken_last, (int id), {
    var v = Module.ballsortVideos.all.get(id);
    return v.state == 2 && v.shown == v.element.currentTime ? 1 : 0;
});

EM_JS(void, ballsort_video_close, (int id), {
    var v = Module.ballsortVideos.all.get(id);
    if (!v) return;
    v.element.pause();
    v.element.removeAttribute("src");
    v.element.load();
    if (v.url) URL.revokeObjectURL(v.url);
    Module.ballsortVideos.all.delete(id);
});

namespace {

// The container's MIME type when the file is MP4 or WebM.
std::string_view TypeOf(std::string_view head) {
    if (head.size() >= 8 && head.substr(4, 4) == "ftyp") return "video/mp4";
    if (head.size() >= 4 && head.substr(0, 4) == "\x1a\x45\xdf\xa3") return "video/webm";
    return {};
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string VideoElementDecoder::Refusal(const std::string& path) {
    const std::string bytes = ReadAll(path);
    if (bytes.empty()) return "Cannot read the video file";
    const std::string_view type = TypeOf(bytes);
    // The codec names as the containers store them: an "avc1" sample entry, a "V_VP8"/"V_VP9" codec id.
    if (type == "video/mp4")
        return bytes.find("avc1") != std::string::npos ? ""
                                                       : "Unsupported video codec (MP4 plays H.264 only)";
    if (type == "video/webm")
        return bytes.find("V_VP8") != std::string::npos || bytes.find("V_VP9") != std::string::npos
                   ? ""
                   : "Unsupported video codec (WebM plays VP8 or VP9 only)";
    return "Unsupported video format (MP4 or WebM only)";
}

VideoElementDecoder::VideoElementDecoder(const std::string& path, int maxSide) : refused_(Refusal(path)) {
    if (!refused_.empty()) return;
    const std::string type(TypeOf(ReadAll(path).substr(0, 8)));
    id_ = ballsort_video_open(path.c_str(), type.c_str(), maxSide);
}

VideoElementDecoder::~VideoElementDecoder() {
    if (id_) ballsort_video_close(id_);
}

VideoDecoder::Status VideoElementDecoder::status() const {
    if (!id_) return Status::Failed;
    switch (ballsort_video_state(id_)) {
        case 0:
            return Status::Opening;
        case 1:
            return Status::Ready;
        case 2:
            return Status::Ended;
        default:
            return Status::Failed;
    }
}

std::string VideoElementDecoder::error() const {
    if (!id_) return refused_;
    char* text = ballsort_video_error(id_);
    std::string out = text;
    std::free(text);
    return out;
}

int VideoElementDecoder::width() const {
    return id_ ? ballsort_video_width(id_) : 0;
}

int VideoElementDecoder::height() const {
    return id_ ? ballsort_video_height(id_) : 0;
}

std::optional<VideoDecoder::Frame> VideoElementDecoder::TakeDue(double) {
    const int w = width(), h = height();
    // Most frames of the game come between two of the clip's: nothing is copied then.
    if (w <= 0 || h <= 0 || !ballsort_video_fresh(id_)) return std::nullopt;
    Frame frame;
    frame.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    const double t = ballsort_video_take(id_, frame.rgba.data());
    if (t < 0) return std::nullopt;
    frame.seconds = t;
    return frame;
}

bool VideoElementDecoder::Finished() const {
    return id_ && ballsort_video_taken_last(id_) != 0;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, int maxSide, std::string*) {
    return std::make_unique<VideoElementDecoder>(path, maxSide);
}

// The browser's element needs no module.
bool VideoDecoder::ModuleLoaded() {
    return false;
}

}  // namespace engine
