#pragma once
// Plays clips on a scene object: one main sound (Play, Stop, isPlaying) and any number of one-shots.
// With no audio device a source keeps time by itself: isPlaying holds for the clip's length of unscaled
// time, so game code reads the same either way.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Script<AudioSource> {
public:
    AudioSource() = default;
    // Settings only; the copy is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the sound that is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // taken by the next Play
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, at once
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // at once, one-shots included
    // Plays the clip whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // From the start; a sound that is still playing starts over.
    void Play();
    // The main sound and the one-shots.
    void Stop();
    bool isPlaying() const;
    // Plays a clip once over whatever plays, at volume × scale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1) const { return mute_ ? 0 : volume_ * scale; }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;

    // Playback state.
    AudioSystem::Playback main_;
    bool silentPlaying_ = false;
    bool silentLoop_ = false;
    double silentStart_ = 0;
    float silentLength_ = 0;
    struct OneShot {
        AudioSystem::Playback playback;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
