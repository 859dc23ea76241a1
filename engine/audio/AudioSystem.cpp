/*
 * Owns the SDL_mixer device and shares its channels among all sources. Open tries once and
 * remembers the outcome; Start then claims a free channel and records a fresh ticket for it in
 * owners_. Stop, SetVolume and IsPlaying first compare a handle's ticket with that record, so a
 * stale handle cannot touch the sound that later took over its channel.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr int InitialChannels = 32;
constexpr int MaximumChannels = 256;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.3 gives 38.4 + 0.5, cut to 38.
int MixerVolume(float volume) {
    return int(Mathf::Clamp01(volume) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

AudioSystem::~AudioSystem() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::Open() {
    if (tried_) return open_;
    // Set before the attempt, so a failure is also final: later calls return false without
    // retrying or logging again.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device, sounds are off: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("No audio device, sounds are off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The device may have settled on another format than the one requested; LengthOf needs the
    // actual values.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    owners_.assign(std::size_t(Mix_AllocateChannels(InitialChannels)), 0);
    open_ = true;
    return true;
}

float AudioSystem::LengthOf(const Mix_Chunk* chunk) const {
    if (!chunk || frequency_ <= 0 || channels_ <= 0 || bytesPerSample_ <= 0) return 0;
    // At 44100 Hz, stereo, 16-bit, 88200 bytes last 88200 / (44100 × 2 × 2) = 0.5 seconds.
    return float(double(chunk->alen) / (double(frequency_) * channels_ * bytesPerSample_));
}

AudioSystem::Playback AudioSystem::Start(Mix_Chunk* chunk, bool loop, float volume) {
    if (!open_ || !chunk) return {};
    int channel = Mix_GroupAvailable(-1);
    // Doubling goes 32, 64, 128, 256 and then stops; with 256 channels busy the new sound is
    // dropped.
    if (channel < 0 && int(owners_.size()) < MaximumChannels) {
        // Many sounds at once: more channels rather than a dropped sound.
        owners_.resize(std::size_t(Mix_AllocateChannels(int(owners_.size()) * 2)), 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0 || channel >= int(owners_.size())) return {};
    // The volume first, so the sound does not start at the channel's previous level.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    // Incremented before use, so the first ticket is 1 and 0 can mark a channel without an owner.
    Playback p{channel, ++nextTicket_};
    owners_[std::size_t(channel)] = p.ticket;
    return p;
}

bool AudioSystem::Owns(const Playback& p) const {
    return open_ && p.channel >= 0 && p.channel < int(owners_.size()) &&
           owners_[std::size_t(p.channel)] == p.ticket;
}

// Ownership outlasts a sound that ends by itself, since the ticket stays until the channel is
// reused or stopped; the mixer must be asked too.
bool AudioSystem::IsPlaying(const Playback& p) const {
    return Owns(p) && Mix_Playing(p.channel) != 0;
}

void AudioSystem::Stop(const Playback& p) {
    if (!Owns(p)) return;
    Mix_HaltChannel(p.channel);
    owners_[std::size_t(p.channel)] = 0;
}

void AudioSystem::SetVolume(const Playback& p, float volume) {
    if (Owns(p)) Mix_Volume(p.channel, MixerVolume(volume));
}

int AudioSystem::playingCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace engine
