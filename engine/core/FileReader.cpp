#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

void Say(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string TooLarge(const std::string& path, std::size_t maxBytes) {
    return path + " is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> FileReader::Read(const std::string& path, std::size_t maxBytes, std::string* error,
                                            std::stop_token stop) {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Say(error, "Cannot read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Say(error, path + " is not a regular file");
        return std::nullopt;
    }
    if (st.st_size < 0 || std::size_t(st.st_size) > maxBytes) {
        ::close(fd);
        Say(error, TooLarge(path, maxBytes));
        return std::nullopt;
    }
    std::string text;
    text.reserve(std::size_t(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        if (stop.stop_requested()) {
            ::close(fd);
            Say(error, "Reading " + path + " was stopped");
            return std::nullopt;
        }
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            Say(error, "Cannot read " + path + ": " + std::strerror(errno));
            return std::nullopt;
        }
        // The file may grow while it is read.
        if (std::size_t(got) > maxBytes - text.size()) {
            ::close(fd);
            Say(error, TooLarge(path, maxBytes));
            return std::nullopt;
        }
        text.append(chunk, std::size_t(got));
    }
    ::close(fd);
    return text;
}

bool FileReader::IsReadable(const std::string& path, std::size_t maxBytes, std::string* error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        Say(error, "Cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        Say(error, path + " is not a regular file");
        return false;
    }
    if (st.st_size < 0 || std::size_t(st.st_size) > maxBytes) {
        Say(error, TooLarge(path, maxBytes));
        return false;
    }
    return true;
}

}  // namespace engine
