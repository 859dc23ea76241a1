#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

bool IsWav(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".wav";
}

}  // namespace

AudioClip::~AudioClip() {
    // SDL_mixer halts a channel that is still playing this chunk before it frees the memory.
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    // "button.wav" beside "button.json" is still the sound.
    auto file = Resources::Find(path + ".wav");
    if (!file) file = Resources::Find(path);
    if (!file || !IsWav(*file)) return nullptr;
    auto clip = LoadFile(*file);
    if (clip) clip->name_ = std::filesystem::path(path).filename().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    if (std::string error; !FileReader::IsReadable(file, FileReader::MaxSoundBytes, &error)) {
        Log::Warning("Cannot load the sound " + file + ": " + error);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::filesystem::path(file).stem().string();
    AudioSystem* audio = Engine::HasCurrent() ? &AudioSystem::Get() : nullptr;
    if (audio && audio->Open()) {
        // Opened and closed here: SDL_mixer 2.6.2's Mix_LoadWAV leaks its own file when it is too short.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        clip->chunk_ = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
        if (source) SDL_RWclose(source);
        if (!clip->chunk_) {
            Log::Warning("Cannot load the sound " + file + ": " + Mix_GetError());
            return nullptr;
        }
        clip->length_ = audio->LengthOf(clip->chunk_);
        return clip;
    }
    // Silent: read the file anyway, so a broken one shows here too and the length is known.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes)) {
        Log::Warning("Cannot load the sound " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(samples);
    double frameBytes = double(spec.channels) * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (spec.freq > 0 && frameBytes > 0) clip->length_ = float(bytes / (frameBytes * spec.freq));
    return clip;
}

}  // namespace engine
