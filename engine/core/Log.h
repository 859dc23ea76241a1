#pragma once
// The engine's log channels: information, warning and error. Every line goes to standard error and,
// once a file is set, to the log file in the data folder. Tests and tools can listen in.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel { Info, Warning, Error };

struct LogEntry {
    LogChannel channel;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogChannel::Info, text); }
    static void Warning(std::string_view text) { Write(LogChannel::Warning, text); }
    static void Error(std::string_view text) { Write(LogChannel::Error, text); }
    // Every line goes through Escape first.
    static void Write(LogChannel channel, std::string_view text);

    // One safe line of text: control characters (line breaks too) and bytes that are not UTF-8 shown as
    // escapes ("\n", "\x1b"), so no NUL and no terminal command is written, and text past MaxLineBytes
    // cut off with a note of how much was left out.
    static constexpr std::size_t MaxLineBytes = 8192;
    static std::string Escape(std::string_view text);

    // Appends every later line to this file (created with its folders); empty path closes it.
    static void SetFile(const std::string& path);
    static std::string File();
    // The file is rotated once it holds `rotateAtBytes` (0: never), keeping `keptFiles` older ones
    // beside it as "<file>.1" (newest) to "<file>.<keptFiles>".
    static constexpr std::uintmax_t DefaultRotateAtBytes = std::uintmax_t{1} << 20;
    static constexpr int DefaultKeptFiles = 3;
    static void SetRotation(std::uintmax_t rotateAtBytes, int keptFiles);
    // Standard error output can be silenced (tests keep it quiet unless asked).
    static void SetEchoToStderr(bool on);

    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static const char* ChannelName(LogChannel channel);
};

// Collects the lines written while it lives; for tests and diagnostics.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogChannel channel) const;
    // True when some line of the channel contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogChannel channel, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
