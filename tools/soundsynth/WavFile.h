#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace soundsynth {

class WavFile {
public:
    // Samples in -1..1, clipped beyond; false when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace soundsynth
