#pragma once
// Append-only record files in the data folder (event records, player feedback): one line per entry,
// written at once, never through a symbolic link (one found in place of the file or its folder is moved
// aside with a warning), and rotated like the log: past a size the file becomes "<file>.1", older ones
// move up one number, the oldest kept goes.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class RecordFile {
public:
    static constexpr std::uintmax_t DefaultRotateAtBytes = std::uintmax_t{1} << 20;
    static constexpr int DefaultKeptFiles = 3;

    // Appends `line` and a line break; false (with `error`) when it could not be written.
    static bool AppendLine(const std::string& path, std::string_view line, std::string* error = nullptr,
                           std::uintmax_t rotateAtBytes = DefaultRotateAtBytes,
                           int keptFiles = DefaultKeptFiles);
    // Moves the file to "<file>.1" and the older ones up, dropping the one past `keptFiles` (no number
    // kept at 0: the file just goes).
    static void Rotate(const std::string& path, int keptFiles);
};

}  // namespace engine
