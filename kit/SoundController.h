#pragma once
// Plays the game's sound effects by name, one audio source per sound of the "Sounds" resource folder,
// and keeps the mute setting across runs.
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Zest {

class SoundController : public engine::Script<SoundController> {
public:
    static constexpr const char* SAVE_SOUND_KEY = "SAVE_SOUND_KEY";
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<SoundController> SharedInstance;

    // The first asset of each name; created with the component.
    std::map<std::string, engine::Handle<engine::AudioSource>> audioSourceDic;

    // Raised with the name whenever a registered sound is started, muted or not.
    engine::Event<std::string> OnSoundPlayed;

    void Awake() override;

    // Restarts the sound if it is still playing; a name without a source does nothing.
    void PlaySound(const std::string& soundName, bool isLoop = false, float volumn = 1);
    void StopSound(const std::string& soundName);
    bool IsMute() const { return _isMute; }
    void SetIsMute(bool value);

    // Starts of this sound since the controller was created.
    int PlayCount(const std::string& soundName) const;

    // Once at full volume through the shared instance; a scene without sound stays silent.
    static void Play(const std::string& soundName);

private:
    bool _isMute = false;
    std::map<std::string, int> _playCounts;
};

}  // namespace Zest
