#pragma once
// Another process that takes and holds the write lock of a settings database on request.
// Made while this process has no connection to the file (a connection must not cross fork()).
#include <sys/types.h>
#include <string>

namespace enginetest {

class LockHolder {
public:
    explicit LockHolder(const std::string& path);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Both return once the other process has done it; false if it could not.
    bool Lock();
    bool Unlock();

private:
    bool Ask(char command, char answer);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

}  // namespace enginetest
