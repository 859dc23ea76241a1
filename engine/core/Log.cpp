#include "engine/core/Log.h"

#include "engine/core/FileLinks.h"
#include "engine/core/RecordFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {

namespace {
struct LogState {
    // Recursive because Write holds it while RotateIfFull calls SetFile, which locks it again.
    std::recursive_mutex mutex;
    // Held while listeners run, so that a removed listener is never called after its removal returns
    // (lines may come from worker threads while a listener goes away).
    std::recursive_mutex dispatch;
    std::ofstream file;
    std::string path;
    bool echo = true;
    // Zero turns rotation off.
    std::uintmax_t rotateAtBytes = Log::DefaultRotateAtBytes;
    int keptFiles = Log::DefaultKeptFiles;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};
// Constructed on the first call, so logging already works from the initializers of other static
// objects.
LogState& State() {
    static LogState s;
    return s;
}

// Once the file has reached its size, it becomes "<file>.1", the older ones move up one number and the
// oldest kept goes; the next line starts a fresh file. Called with the state's lock held.
void RotateIfFull(LogState& s) {
    if (!s.file.is_open() || s.rotateAtBytes == 0) return;
    const auto at = s.file.tellp();
    if (at < 0 || std::uintmax_t(at) < s.rotateAtBytes) return;
    const std::string path = s.path;
    s.file.close();
    RecordFile::Rotate(path, s.keptFiles);
    // Opened the way every log file is opened.
    Log::SetFile(path);
}
}  // namespace

const char* Log::ChannelName(LogChannel channel) {
    switch (channel) {
        case LogChannel::Info:
            return "info";
        case LogChannel::Warning:
            return "warning";
        case LogChannel::Error:
            return "error";
    }
    return "?";
}

std::string Log::Escape(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), MaxLineBytes) + 16);
    const auto escapeByte = [&](unsigned char c) {
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
    };
    std::size_t i = 0;
    while (i < text.size() && out.size() < MaxLineBytes) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            switch (c) {
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    escapeByte(c);
            }
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        // UTF-8 is kept as it is; a stray byte, and the C1 controls (U+0080 to U+009F, which some
        // terminals obey as escapes), are shown as bytes.
        std::size_t length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (valid && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) valid = false;
        if (!valid) {
            escapeByte(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    if (i < text.size()) out += " [" + std::to_string(text.size() - i) + " more bytes]";
    return out;
}

void Log::Write(LogChannel channel, std::string_view raw) {
    auto& s = State();
    std::map<int, Listener> listeners;
    // Lines carry text from the network, files and players: one line each, nothing a terminal obeys.
    const std::string escaped = Escape(raw);
    const std::string_view text = escaped;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", ChannelName(channel), int(text.size()), text.data());
        if (s.file.is_open()) {
            s.file << '[' << ChannelName(channel) << "] " << text << '\n';
            s.file.flush();
            RotateIfFull(s);
        }
        listeners = s.listeners;
    }
    LogEntry entry{channel, std::string(text)};
    std::lock_guard dispatching(s.dispatch);
    for (auto& [id, fn] : listeners) {
        bool live;
        {
            std::lock_guard lock(s.mutex);
            live = s.listeners.count(id) > 0;
        }
        if (live) fn(entry);
    }
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::string linkAside;
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        s.path = path;
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // A symbolic link in its place would send the log wherever it points: it is moved aside, not
        // followed, and a fresh file is started.
        if (std::string error; !FileLinks::SetLinkAside(path, linkAside, error)) {
            s.path.clear();
            std::fprintf(stderr, "[error] log file %s is a symbolic link and cannot be moved aside\n",
                         path.c_str());
            return;
        }
        s.file.open(path, std::ios::app);
        if (!s.file.is_open()) {
            s.path.clear();
            std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
            return;
        }
    }
    // Said outside the lock: listeners are called with the dispatch lock only.
    if (!linkAside.empty())
        Warning("Log file " + path + " was a symbolic link; moved it to " + linkAside +
                " without following it and started a fresh file");
}

std::string Log::File() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

// Takes effect with the next line written to the file. A negative count is treated as 0, which
// means a full file is deleted instead of renamed.
void Log::SetRotation(std::uintmax_t rotateAtBytes, int keptFiles) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.rotateAtBytes = rotateAtBytes;
    s.keptFiles = std::max(0, keptFiles);
}

void Log::SetEchoToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    // Waits until a dispatch running on another thread is done. The locks are taken in the same
    // order as in the listener loop of Write, so the two cannot block each other.
    std::lock_guard dispatching(s.dispatch);
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    // The listener keeps a pointer to this object, which must therefore stay at its address until
    // the destructor has removed the listener.
    id_ = Log::AddListener([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

// Once the removal returns, no thread is still inside the listener, so the members can be
// destroyed.
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

// Returns a copy, since other threads may add entries as soon as the lock is released.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Lines(LogChannel channel) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.channel == channel) out.push_back(e.text);
    return out;
}

// Takes no lock of its own, as Count does so.
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogChannel channel, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.channel == channel && e.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts entries, not occurrences: a line holding the text twice adds one. An empty text matches
// every entry.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
