/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples as 16-bit
 * integers, and writes it in one go. The two helpers append numbers and four-letter chunk names to
 * the same buffer, so the order of the calls is the file layout.
 */
#include "tools/soundsynth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundsynth {

namespace {

// WAV is little-endian whatever the machine.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

void Tag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 100 samples give 200 data bytes, 236 here
    // and a file of 244.
    Put(out, 36 + dataBytes, 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);  // chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, std::uint32_t(sampleRate), 4);
    Put(out, std::uint32_t(sampleRate) * 2, 4);  // bytes a second
    Put(out, 2, 2);                              // bytes a frame
    Put(out, 16, 2);                             // bits a sample
    Tag(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends in range: 1.0 becomes 32767 and -1.0 becomes -32767.
        const long v = std::lround(double(std::clamp(s, -1.0f, 1.0f)) * 32767.0);
        Put(out, std::uint32_t(std::uint16_t(std::int16_t(v))), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    // Also false when the open failed, since the write then does nothing.
    return bool(file);
}

}  // namespace soundsynth
