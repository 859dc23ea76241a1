#include "engine/core/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/FileLinks.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool NoLink(const std::string& path, std::string* error) {
    std::string aside, why;
    if (!FileLinks::SetLinkAside(path, aside, why)) {
        if (error) *error = path + " is a symbolic link and cannot be moved aside (" + why + ")";
        return false;
    }
    if (!aside.empty())
        Log::Warning(path + " was a symbolic link; moved it to " + aside + " without following it");
    return true;
}

}  // namespace

void RecordFile::Rotate(const std::string& path, int keptFiles) {
    std::error_code ec;
    const auto numbered = [&](int n) { return path + "." + std::to_string(n); };
    fs::remove(numbered(keptFiles), ec);
    for (int n = keptFiles - 1; n >= 1; --n) fs::rename(numbered(n), numbered(n + 1), ec);
    if (keptFiles > 0)
        fs::rename(path, numbered(1), ec);
    else
        fs::remove(path, ec);
}

bool RecordFile::AppendLine(const std::string& path, std::string_view line, std::string* error,
                            std::uintmax_t rotateAtBytes, int keptFiles) {
    const std::string folder = fs::path(path).parent_path().string();
    std::error_code ec;
    if (!folder.empty()) {
        if (!NoLink(folder, error)) return false;
        fs::create_directories(folder, ec);
    }
    if (!NoLink(path, error)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "Cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text(line);
    text += '\n';
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = "Cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += std::size_t(n);
    }
    struct stat st {};
    const bool full =
        rotateAtBytes > 0 && ::fstat(fd, &st) == 0 && std::uintmax_t(st.st_size) >= rotateAtBytes;
    ::close(fd);
    if (full) Rotate(path, keptFiles);
    return true;
}

}  // namespace engine
