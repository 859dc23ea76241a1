#pragma once
// A disk that can be made full: an SQLite file layer over the system's that fails every write (and the
// growth of the shared-memory file) while it is full. Installed as the default on first use.
namespace enginetest {

class FaultyDisk {
public:
    static void SetFull(bool full);
};

}  // namespace enginetest
