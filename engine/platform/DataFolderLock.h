#pragma once
// One running copy per data folder. Two copies on one folder would each keep their own picture of the
// saved values and the last to write would roll the other's progress back, so a run holds an advisory
// lock on a file in the folder for as long as it runs. The lock is the kernel's (flock): it goes with
// the process, so a killed copy never leaves it stuck, and a second open of the file in the same
// process is refused too, so runs inside one test process follow each other.
#include <string>

namespace engine {

class DataFolderLock {
public:
    // The file, in the data folder, that carries the lock.
    static constexpr const char* FileName = "ballsort.lock";
    // What a second copy says, on its one line and in its window.
    static constexpr const char* AlreadyRunning = "The game is already running with that data folder.";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result { Held, Busy, Failed };
    // Creates the folder when missing and takes the lock without waiting. Busy: another copy holds it
    // (nothing was written then). Failed: the folder or the file could not be opened (a read-only
    // folder); the run goes on without the lock, as it would without the folder.
    Result Acquire(const std::string& folder);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
