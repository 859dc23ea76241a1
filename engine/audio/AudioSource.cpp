/*
 * Plays clips through AudioSystem and remembers each sound as a Playback handle: main_ for the
 * clip, oneShots_ for the overlaid ones. When the device or the clip's samples are missing, Play
 * records a start time and a length instead, and isPlaying answers from those. Enabling the source
 * may start the clip; disabling, destroying or changing the clip ends all its sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// For starting sounds: creates the service and opens the device if need be.
AudioSystem* Audio() {
    if (!Engine::HasCurrent()) return nullptr;
    AudioSystem& a = AudioSystem::Get();
    return a.Open() ? &a : nullptr;
}

// For sounds already started: never creates the service or opens a device, so stopping or setting
// the volume of a source that never played has no side effects.
AudioSystem* OpenAudio() {
    AudioSystem* a = Engine::HasCurrent() ? Engine::Current().FindService<AudioSystem>() : nullptr;
    return a && a->isOpen() ? a : nullptr;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Script<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // The source plays one clip: the old clip's sound ends with the change.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
    if (AudioSystem* a = OpenAudio()) {
        a->SetVolume(main_, EffectiveVolume());
        for (auto& s : oneShots_) a->SetVolume(s.playback, EffectiveVolume(s.scale));
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Goes through SetVolume to push the new level to the main sound and the one-shots; volume_ is
    // already clamped, so it survives muting unchanged.
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioSystem* a = Audio();
    if (a) a->Stop(main_);
    main_ = {};
    silentPlaying_ = false;
    if (!clip_) return;
    if (a && clip_->chunk()) {
        main_ = a->Start(clip_->chunk(), loop_, EffectiveVolume());
        return;
    }
    // The loop flag and length are captured here, so a later SetLoop waits for the next Play, as
    // it does with a device.
    silentPlaying_ = true;
    silentLoop_ = loop_;
    silentStart_ = Time::unscaledTimeAsDouble();
    silentLength_ = clip_->length();
}

void AudioSource::Stop() {
    if (AudioSystem* a = OpenAudio()) {
        a->Stop(main_);
        for (auto& s : oneShots_) a->Stop(s.playback);
    }
    main_ = {};
    oneShots_.clear();
    silentPlaying_ = false;
}

bool AudioSource::isPlaying() const {
    // Started at 10.0 with a 1.5 second clip, this holds until 11.5; a looping one holds until
    // Stop.
    if (silentPlaying_) return silentLoop_ || Time::unscaledTimeAsDouble() - silentStart_ < silentLength_;
    AudioSystem* a = OpenAudio();
    return a && a->IsPlaying(main_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioSystem* a = Audio();
    if (!a || !clip || !clip->chunk()) return;
    // Forget the ones that have ended, so the list stays short.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [a](const OneShot& s) { return !a->IsPlaying(s.playback); }),
                    oneShots_.end());
    auto p = a->Start(clip->chunk(), false, EffectiveVolume(volumeScale));
    // Channel -1 means nothing was started, so there is nothing to track.
    if (p.channel >= 0) oneShots_.push_back({p, volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
