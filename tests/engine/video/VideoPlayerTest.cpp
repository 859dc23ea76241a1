#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../ui/UiTestScene.h"
#include "engine/ui/RawImage.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Test videos, made by ffmpeg once per run of this program.
class Videos {
public:
    // The clips are built on the first call and shared by later tests, so a test must not change
    // them.
    static const Videos& Get() {
        static Videos v;
        return v;
    }
    fs::path folder;
    fs::path Path(const std::string& name) const { return folder / name; }

private:
    Videos() {
        folder = fs::temp_directory_path() / ("videotest-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const std::string colours =
            "-f lavfi -i color=c=red:s=64x48:d=0.4:r=30 -f lavfi -i color=c=lime:s=64x48:d=0.4:r=30 "
            "-f lavfi -i color=c=blue:s=64x48:d=0.4:r=30 -filter_complex '[0][1][2]concat=n=3:v=1' ";
        Run(colours + "-c:v libx264 -pix_fmt yuv420p '" + Path("rgb.mp4").string() + "'");
        Run(colours + "-c:v libvpx-vp9 '" + Path("rgb.webm").string() + "'");
        Run("-f lavfi -i color=c=red:s=64x48:d=0.2:r=30 -c:v mpeg4 '" + Path("mpeg4.mp4").string() + "'");
        Run("-f lavfi -i color=c=red:s=64x48:d=0.2:r=30 -c:v libx264 -pix_fmt yuv420p -f matroska '" +
            Path("h264.mkv").string() + "'");
        Run("-f lavfi -i color=c=red:s=2050x16:d=0.1:r=30 -c:v libx264 -pix_fmt yuv420p '" +
            Path("wide.mp4").string() + "'");
        // A file cut in half, and one of noise.
        const auto whole = fs::file_size(Path("rgb.mp4"));
        fs::copy_file(Path("rgb.mp4"), Path("cut.mp4"));
        fs::resize_file(Path("cut.mp4"), whole / 2);
        std::ofstream noise(Path("noise.mp4"), std::ios::binary);
        for (int i = 0; i < 5000; ++i) noise.put(char((i * 7919) & 0xff));
        // Headers that announce a 16000 x 16000 picture (the sample entry's width and height, 28 bytes
        // after its name) and a clip of about 49 days (the movie header's duration in thousandths).
        Patched("rgb.mp4", "huge.mp4", "avc1", 28, {16000, 16000}, 2);
        Patched("rgb.mp4", "long.mp4", "mvhd", 16, {1000, 0xfffffff0u}, 4);
        // A FIFO (opening it for reading would wait for a writer) and a file over the size cap.
        if (mkfifo(Path("fifo.mp4").c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo";
        fs::copy_file(Path("rgb.mp4"), Path("big.mp4"));
        fs::resize_file(Path("big.mp4"), (64u << 20) + 1);
        // A real file with a stretch of its middle overwritten.
        fs::copy_file(Path("rgb.webm"), Path("damaged.webm"));
        std::fstream damaged(Path("damaged.webm"), std::ios::binary | std::ios::in | std::ios::out);
        damaged.seekp(std::streamoff(fs::file_size(Path("rgb.webm")) / 3));
        for (int i = 0; i < 400; ++i) damaged.put(char(0xff));
    }
    ~Videos() { fs::remove_all(folder); }
    // A copy of an MP4 whose header says something else: the big-endian fields of `width` bytes at
    // `offset` after the first box named `box` (past the file type box, whose brands name "avc1" too)
    // set to `values`.
    void Patched(const std::string& from, const std::string& to, const std::string& box, std::size_t offset,
                 const std::vector<std::uint32_t>& values, std::size_t width) const {
        std::ifstream in(Path(from), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const auto at = bytes.find(box, bytes.find("moov"));
        if (at == std::string::npos) {
            ADD_FAILURE() << "no " << box << " in " << from;
            return;
        }
        for (std::size_t v = 0; v < values.size(); ++v)
            for (std::size_t b = 0; b < width; ++b)
                bytes[at + offset + v * width + b] = char((values[v] >> (8 * (width - 1 - b))) & 0xff);
        std::ofstream(Path(to), std::ios::binary) << bytes;
    }
    static void Run(const std::string& args) {
        const std::string command = "ffmpeg -hide_banner -loglevel error -y " + args;
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    }
};

struct PlayerScene : uitest::UiScene {
    VideoPlayer* player = nullptr;
    RawImage* image = nullptr;
    std::vector<std::string> events;
    PlayerScene() {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeFullScreen("video", canvas->transform());
        image = rt->gameObject()->AddComponent<RawImage>();
        player = rt->gameObject()->AddComponent<VideoPlayer>();
        // The callbacks capture this, so the scene must stay at one address while its player
        // lives. The texture is handed to the image here, once the player reports that it is
        // prepared.
        player->prepareCompleted.Subscribe([this](VideoPlayer*) {
            events.push_back("prepared");
            image->texture = player->texture();
        });
        player->loopPointReached.Subscribe([this](VideoPlayer*) { events.push_back("end"); });
        player->errorReceived.Subscribe(
            [this](VideoPlayer*, const std::string& e) { events.push_back("error: " + e); });
    }
    // Frames a few milliseconds apart until the condition holds or about 10 s passed.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The last frame of the loop may have met the condition, so it is tested once more.
        return done();
    }
};

// The colour names of what the frame shows in the middle, one per change.
std::vector<std::string> Sequence(PlayerScene& s) {
    std::vector<std::string> seen;
    s.Until([&] {
        if (s.player->isPrepared()) {
            // The centre of the default 540 x 1170 output. The loose thresholds below allow for
            // colour shifts from lossy coding, and repeats of the same colour are dropped.
            const Color c = s.Render({270, 585});
            std::string name = c.r > 0.8f && c.g < 0.2f && c.b < 0.2f   ? "red"
                               : c.g > 0.8f && c.r < 0.2f && c.b < 0.2f ? "green"
                               : c.b > 0.8f && c.r < 0.2f && c.g < 0.2f ? "blue"
                                                                        : "";
            if (!name.empty() && (seen.empty() || seen.back() != name)) seen.push_back(name);
        }
        // An error does not end the wait: the loop then runs out its time and returns the colours
        // seen so far.
        return !s.events.empty() && s.events.back() == "end";
    });
    return seen;
}

TEST(VideoPlayer, PlaysByItselfOncePreparedAtTheClipsSizeAndRateInOrder) {
    for (const char* file : {"rgb.mp4", "rgb.webm"}) {
        SCOPED_TRACE(file);
        PlayerScene s;
        s.player->url = Videos::Get().Path(file).string();
        // There is no call to start playback, so the colours can appear only if the player starts
        // by itself.
        s.player->Prepare();
        const auto seen = Sequence(s);
        EXPECT_EQ(seen, (std::vector<std::string>{"red", "green", "blue"}));
        EXPECT_EQ(s.events, (std::vector<std::string>{"prepared", "end"}));
        EXPECT_EQ(s.player->width(), 64);
        EXPECT_EQ(s.player->height(), 48);
        EXPECT_DOUBLE_EQ(s.player->frameRate(), 30);
        EXPECT_FALSE(s.player->isPlaying());
    }
}

TEST(VideoPlayer, UntrustedFilesEndInAnErrorNeverACrash) {
    struct Case {
        const char* file;
        std::string error;
    } cases[] = {{"missing.mp4", "Cannot open"},
                 {"noise.mp4", "Cannot"},
                 {"cut.mp4", ""},
                 {"damaged.webm", ""},
                 {"mpeg4.mp4", "Only MP4 with H.264 and WebM with VP8 or VP9"},
                 {"h264.mkv", "Only MP4 with H.264 and WebM with VP8 or VP9"},
                 {"wide.mp4", "frame size"},
                 {"huge.mp4", "frame size"},
                 {"fifo.mp4", "not a regular file"},
                 {"big.mp4", "larger than 67108864 bytes"},
                 {"long.mp4", "longer than 600 seconds"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PlayerScene s;
        s.player->url = Videos::Get().Path(c.file).string();
        s.player->Prepare();
        const bool ended = s.Until([&] {
            return !s.events.empty() && (s.events.back() == "end" || s.events.back().starts_with("error"));
        });
        ASSERT_TRUE(ended);
        // A damaged stretch may be decoded past; the clip then ends normally.
        if (std::string(c.file) == "damaged.webm" && s.events.back() == "end") continue;
        EXPECT_TRUE(s.events.back().starts_with("error: ")) << s.events.back();
        EXPECT_NE(s.events.back().find(c.error), std::string::npos) << s.events.back();
        EXPECT_FALSE(s.player->isPlaying());
    }
}

// Stops the 1.2 s clip as soon as it is prepared. The exact comparison then rules out an "end" or
// an error in the frames that follow.
TEST(VideoPlayer, StopEndsTheClipWithoutEvents) {
    PlayerScene s;
    s.player->url = Videos::Get().Path("rgb.mp4").string();
    s.player->Prepare();
    ASSERT_TRUE(s.Until([&] { return s.player->isPrepared(); }));
    s.player->Stop();
    for (int i = 0; i < 100; ++i) s.engine.Frame();
    EXPECT_EQ(s.events, std::vector<std::string>{"prepared"});
}

}  // namespace
