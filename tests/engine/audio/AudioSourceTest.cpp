#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name as a pointer, so the caller's text must outlive the object, as a literal
    // does. The old value is copied, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, which is different from leaving it
        // set to an empty value.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A folder of sound files for one test, removed afterwards.
class SoundFolder {
public:
    // Wav and Text open files in this subfolder, and a stream would not create it.
    SoundFolder() { fs::create_directories(root_ / "Sounds"); }
    const fs::path& root() const { return root_; }

    // Silence as 8-bit mono PCM at 8000 Hz.
    std::string Wav(const std::string& name, double seconds) {
        // One byte a frame makes the size equal to the frame count: 0.5 s gives 4000 bytes.
        const std::uint32_t rate = 8000, bytes = std::uint32_t(seconds * rate);
        std::ofstream out(root_ / "Sounds" / name, std::ios::binary);
        // Writes the bytes in the machine's own order, which gives the little-endian fields of WAV
        // on a little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        // The size of what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
        // for the data header, then the samples.
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(rate);
        u32(rate);  // bytes a second
        u16(1);     // bytes a frame
        u16(8);     // bits a sample
        out << "data";
        u32(bytes);
        // 8-bit PCM is unsigned, so silence is the midpoint 0x80; zeros would be the lowest level.
        for (std::uint32_t i = 0; i < bytes; ++i) out.put(char(0x80));
        return (root_ / "Sounds" / name).string();
    }
    std::string Text(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(root_ / "Sounds" / name) << text;
        return (root_ / "Sounds" / name).string();
    }

private:
    // Must stay above `root_`, which is initialized from it.
    const testsupport::TempDataFolder temp_{"audio"};
    const fs::path root_ = temp_.path();
};

// A headless run whose audio driver does not exist, as on a machine without sound.
struct SilentWorld {
    // The order of the members matters: the driver is set and the log is capturing before the
    // engine starts, and on the way out the engine goes before the variable is put back.
    ScopedEnv driver{"SDL_AUDIODRIVER", "no-such-driver"};
    LogCapture log;
    Engine engine;
    SoundFolder folder;

    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
        // Turned off so that a test decides itself when the sound starts.
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }
    // Frames of 1/60 s of simulated time.
    void Run(double seconds) { engine.RunFrames(int(seconds * 60 + 0.5)); }
};

TEST(AudioSilent, NoDeviceMeansSilenceWithoutErrors) {
    SilentWorld w;
    auto clip = AudioClip::LoadFile(w.folder.Wav("button.wav", 0.5));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "button");
    EXPECT_NEAR(clip->length(), 0.5, 1e-3);
    // Without a device there is no mixer chunk, yet the length is still known from the file.
    EXPECT_EQ(clip->chunk(), nullptr);

    AudioSource* source = w.Source(clip);
    source->Play();
    source->PlayOneShot(clip);
    source->SetMute(true);
    // A second clip is loaded so that a notice repeated for each load would exceed the single Info
    // line allowed below.
    AudioClip::LoadFile(w.folder.Wav("other.wav", 0.1));
    w.Run(0.1);

    EXPECT_FALSE(AudioSystem::Get().isOpen());
    EXPECT_TRUE(w.log.Lines(LogChannel::Error).empty());
    EXPECT_TRUE(w.log.Lines(LogChannel::Warning).empty());
    EXPECT_LE(w.log.Lines(LogChannel::Info).size(), 1u);
}

TEST(AudioSilent, PlayingLastsTheClipsLengthAndPlayRestarts) {
    SilentWorld w;
    AudioSource* source = w.Source(AudioClip::LoadFile(w.folder.Wav("level_win.wav", 0.5)));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    w.Run(0.3);
    EXPECT_TRUE(source->isPlaying());
    // Without the restart the sound would end 0.5 s after the first start, so the check 0.6 s
    // after that start tells the two apart.
    source->Play();
    w.Run(0.3);
    EXPECT_TRUE(source->isPlaying()) << "0.6 s after the first start, 0.3 s after the restart";
    w.Run(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSilent, ALoopPlaysUntilStoppedOrDisabled) {
    SilentWorld w;
    AudioSource* source = w.Source(AudioClip::LoadFile(w.folder.Wav("loop.wav", 0.2)));
    source->SetLoop(true);
    source->Play();
    // Five times the length of the clip, so only looping can keep it playing.
    w.Run(1);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // Stop is not called here: deactivating the object alone has to end the sound.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSilent, PlayOnAwakePlaysWhenEnabledAndCopiesAreNotPlaying) {
    SilentWorld w;
    auto clip = AudioClip::LoadFile(w.folder.Wav("coin_reward.wav", 1));
    // The source is set up on a template and starts only in the copy. Play on awake is left at its
    // default, so the copy's playing state also shows that it is on by default.
    GameObject* tmpl = GameObject::CreateTemplate("Coin");
    auto* original = tmpl->AddComponent<AudioSource>();
    original->SetClip(clip);
    original->SetVolume(0.25f);
    original->SetLoop(true);

    GameObject* copy = Instantiate(tmpl);
    auto* source = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());

    source->SetPlayOnAwake(false);
    // Copies a source that is playing at this moment. With play on awake off, a copy that plays
    // could only have taken over the running state.
    GameObject* second = Instantiate(copy);
    EXPECT_FALSE(second->GetComponent<AudioSource>()->isPlaying());
}

// `found` says whether a clip comes back and `warned` whether a warning is logged. They are
// separate because a missing file gives neither.
struct LoadCase {
    const char* name;
    const char* path;
    bool found;
    bool warned;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioClipLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AudioClipLoad, FindsWavAssetsByPathWithoutExtension) {
    const LoadCase& c = GetParam();
    SilentWorld w;
    w.folder.Wav("button.wav", 0.25);
    // Shares the path "Sounds/button" with the WAV file, so the loader must choose by extension.
    w.folder.Text("button.json", "{}");  // another asset of the same name
    w.folder.Text("notes.txt", "not a sound");
    w.folder.Text("broken.wav", "RIFF but not really");
    // The root is shared by the whole process, so it is put back right after the load, before any
    // check.
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(w.folder.root().string());

    auto clip = AudioClip::Load(c.path);
    Resources::SetRoot(oldRoot);

    EXPECT_EQ(clip != nullptr, c.found);
    if (clip) {
        EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    }
    // Only a WAV file that cannot be read is worth a warning; a missing one, or a file of another
    // type, is passed over silently.
    EXPECT_EQ(!w.log.Lines(LogChannel::Warning).empty(), c.warned);
}

// The case names become part of the test names, so they must contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(Audio, AudioClipLoad,
                         ::testing::Values(LoadCase{"Wav", "Sounds/button", true, false},
                                           LoadCase{"NotASound", "Sounds/notes", false, false},
                                           LoadCase{"Missing", "Sounds/nothing", false, false},
                                           LoadCase{"BrokenWav", "Sounds/broken", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL's dummy driver is a device that plays into nothing: the mixer runs for real.
TEST(AudioDevice, PlayRestartsOnOneChannelAndStopEndsEverything) {
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    Engine engine;
    SoundFolder folder;
    if (!AudioSystem::Get().Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // Long enough that it cannot end while the test runs.
    auto clip = AudioClip::LoadFile(folder.Wav("music.wav", 30));
    ASSERT_TRUE(clip);
    // With a device open the clip holds real mixer data, unlike in the silent tests.
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->length(), 30, 0.01);

    auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Still one channel after two calls, so the second Play replaced the first sound and did not
    // add to it.
    EXPECT_EQ(AudioSystem::Get().playingCount(), 1);

    source->PlayOneShot(clip);
    // A one-shot gets a channel of its own and leaves the main sound running.
    EXPECT_EQ(AudioSystem::Get().playingCount(), 2);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop ends the one-shot as well as the main sound.
    EXPECT_EQ(AudioSystem::Get().playingCount(), 0);
}

// A broken sound file is refused on the device too, with a warning, and leaves no file open behind it
// (the sanitizer build's leak check sees one).
TEST(AudioDevice, ABrokenSoundIsRefusedAndLeavesNoFileOpen) {
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    LogCapture log;
    Engine engine;
    SoundFolder folder;
    if (!AudioSystem::Get().Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    for (const char* text : {"", "not a sound", "RIFF but not really"}) {
        EXPECT_EQ(AudioClip::LoadFile(folder.Text("broken.wav", text)), nullptr) << text;
        EXPECT_FALSE(log.Lines(LogChannel::Warning).empty()) << text;
    }
}

TEST(AudioDevice, AChannelReusedByAnotherSourceIsNotTheFirstOnesSound) {
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    Engine engine;
    SoundFolder folder;
    if (!AudioSystem::Get().Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto clip = AudioClip::LoadFile(folder.Wav("music.wav", 30));
    auto* first = GameObject::Create("First")->AddComponent<AudioSource>();
    auto* second = GameObject::Create("Second")->AddComponent<AudioSource>();
    first->SetClip(clip);
    second->SetClip(clip);

    first->Play();
    // Channel -1 means all channels. The source is not told, so it still remembers a channel
    // number it no longer owns.
    Mix_HaltChannel(-1);  // the first sound ends by itself
    second->Play();       // and its channel goes to the second
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    // Must not halt the channel by its remembered number, as that would cut off the second source.
    first->Stop();
    EXPECT_TRUE(second->isPlaying());
}

}  // namespace
