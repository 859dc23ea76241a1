#pragma once
// Reads files the program did not write itself (resources, the data folder, files named on the command
// line) with two checks: only a regular file is read (a FIFO, a device or a folder in its place is
// refused at once, without blocking on it), and never more than a cap, so a runaway file cannot fill the
// memory.
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

namespace engine {

class FileReader {
public:
    // Caps of the files read, by kind.
    static constexpr std::size_t MaxTextResourceBytes = std::size_t{8} << 20;  // levels, settings, JSON
    static constexpr std::size_t MaxImageBytes = std::size_t{16} << 20;        // PNG art
    static constexpr std::size_t MaxSoundBytes = std::size_t{16} << 20;        // sound effects
    static constexpr std::size_t MaxFontBytes = std::size_t{32} << 20;         // a font file from a setting
    static constexpr std::size_t MaxSmallFileBytes = std::size_t{4} << 10;     // one-line system files

    // The whole file, or none with the reason in `error`: missing or unreadable, not a regular file,
    // larger than `maxBytes`, or the stop requested.
    static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes,
                                           std::string* error = nullptr, std::stop_token stop = {});
    // For libraries that open the file themselves: true when `path` is a regular file of at most
    // `maxBytes` (what a link points at counts).
    static bool IsReadable(const std::string& path, std::size_t maxBytes, std::string* error = nullptr);
};

}  // namespace engine
