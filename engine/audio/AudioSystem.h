#pragma once
// The audio device of the running engine, opened on first use. Without a device (headless machines,
// an unavailable SDL_AUDIODRIVER) every sound is silent: nothing fails and one information line says so.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

struct Mix_Chunk;

namespace engine {

class AudioSystem : public Service {
public:
    AudioSystem() = default;
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Get() { return Engine::Current().GetService<AudioSystem>(); }

    // Opens the device the first time it is asked; false when there is none.
    bool Open();
    bool isOpen() const { return open_; }

    // Seconds of sound in a chunk loaded for the open device.
    float LengthOf(const Mix_Chunk* chunk) const;

    // One sound playing on one mixer channel. The ticket tells this playback from a later one that got
    // the same channel after it ended.
    struct Playback {
        int channel = -1;
        std::uint64_t ticket = 0;
    };
    // None (channel -1) when the device is not open.
    Playback Start(Mix_Chunk* chunk, bool loop, float volume);
    bool IsPlaying(const Playback& p) const;
    void Stop(const Playback& p);
    void SetVolume(const Playback& p, float volume);
    // Channels playing anything.
    int playingCount() const;

private:
    bool Owns(const Playback& p) const;

    bool tried_ = false;
    bool open_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerSample_ = 0;
    std::vector<std::uint64_t> owners_;  // ticket of the playback on each channel
    std::uint64_t nextTicket_ = 0;
};

}  // namespace engine
