#pragma once
// A sound loaded from a WAV file. With no audio device it still knows its name and length, so the game
// behaves the same, silently.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The WAV asset at this resource path without extension ("Sounds/button"); null when there is none
    // (an asset of another kind is no clip). A WAV that cannot be read is logged as a warning.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    // The samples in the device's format; null while silent.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip() = default;

    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
