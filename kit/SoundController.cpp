#include "kit/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace Zest {

using engine::SettingsStore;

void SoundController::Awake() {
    for (const std::string& path : engine::Resources::LoadAllPaths("Sounds")) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        // An asset that is no sound gets a source that stays silent.
        source->SetClip(engine::AudioClip::Load(path));
        const std::string name = path.substr(path.find_last_of('/') + 1);
        audioSourceDic.emplace(name, source);
    }
    // Written back at once, so a first run stores its default.
    SetIsMute(SettingsStore::GetInt(SAVE_SOUND_KEY, 0) == 1);
}

void SoundController::PlaySound(const std::string& soundName, bool isLoop, float volumn) {
    auto it = audioSourceDic.find(soundName);
    if (it == audioSourceDic.end()) return;
    engine::AudioSource* source = it->second.get();
    if (!source) return;
    source->SetLoop(isLoop);
    source->SetVolume(volumn);
    source->Play();
    // Mute is held by the sources and not tested here, so a muted start counts too.
    ++_playCounts[soundName];
    OnSoundPlayed.Invoke(soundName);
}

void SoundController::StopSound(const std::string& soundName) {
    auto it = audioSourceDic.find(soundName);
    if (it == audioSourceDic.end()) return;
    if (auto* source = it->second.get()) source->Stop();
}

void SoundController::SetIsMute(bool value) {
    _isMute = value;
    for (auto& [name, handle] : audioSourceDic)
        if (auto* source = handle.get()) source->SetMute(value);
    SettingsStore::SetInt(SAVE_SOUND_KEY, value ? 1 : 0);
}

int SoundController::PlayCount(const std::string& soundName) const {
    // Looked up with find, so asking about a sound that was never started adds no entry.
    auto it = _playCounts.find(soundName);
    return it == _playCounts.end() ? 0 : it->second;
}

void SoundController::Play(const std::string& soundName) {
    if (SoundController* sound = SharedInstance.get()) sound->PlaySound(soundName, false, 1);
}

}  // namespace Zest
