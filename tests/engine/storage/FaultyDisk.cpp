/*
 * Puts a thin layer over SQLite's "unix" file layer: an opened file passes its calls on to the
 * system's file, except that writes and shared-memory mappings fail while one flag is set. The
 * first SetFull builds and registers the layer, and later calls only flip the flag, so files that
 * are already open feel it at once. The flag is atomic, but the installation takes no lock, so the
 * first call must not race with another.
 */
#include "FaultyDisk.h"

#include <sqlite3.h>

#include <atomic>

namespace enginetest {

namespace {

std::atomic<bool> full{false};
sqlite3_vfs* real = nullptr;
// SQLite keeps pointers to this and to the method table, so both must outlive the connections that
// use them.
sqlite3_vfs faulty;
sqlite3_io_methods methods;

// Our file, with the system's file right behind it.
struct File {
    // Must stay the first member: SQLite hands us a sqlite3_file* that is cast to File*.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* R(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
const sqlite3_io_methods* M(sqlite3_file* f) {
    return R(f)->pMethods;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    // SQLite allocates szOsFile bytes in one block; f + 1 is the first byte after our own part.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    int rc = real->xOpen(real, name, f->real, flags, outFlags);
    // SQLite calls xClose after a failed open too if pMethods is set, so ours is set just when the
    // system's file has methods to forward to.
    f->base.pMethods = f->real->pMethods ? &methods : nullptr;
    return rc;
}

void Install() {
    real = sqlite3_vfs_find("unix");
    // The copy keeps the system's functions for deleting, path lookup and the rest; only opening
    // is replaced.
    faulty = *real;
    faulty.zName = "faulty";
    faulty.szOsFile = int(sizeof(File)) + real->szOsFile;
    faulty.xOpen = Open;
    faulty.pNext = nullptr;

    // Version 2 brings the xShm methods and version 3 xFetch and xUnfetch; with a lower number
    // SQLite would not call them.
    methods.iVersion = 3;
    methods.xClose = [](sqlite3_file* f) { return M(f)->xClose(R(f)); };
    methods.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        return M(f)->xRead(R(f), buf, n, at);
    };
    methods.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        // Overwriting existing pages fails as well, not only growing the file.
        return full ? SQLITE_FULL : M(f)->xWrite(R(f), buf, n, at);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return M(f)->xTruncate(R(f), size); };
    methods.xSync = [](sqlite3_file* f, int flags) { return M(f)->xSync(R(f), flags); };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(R(f), size); };
    methods.xLock = [](sqlite3_file* f, int lock) { return M(f)->xLock(R(f), lock); };
    methods.xUnlock = [](sqlite3_file* f, int lock) { return M(f)->xUnlock(R(f), lock); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return M(f)->xCheckReservedLock(R(f), out);
    };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return M(f)->xFileControl(R(f), op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* f) { return M(f)->xSectorSize(R(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) { return M(f)->xDeviceCharacteristics(R(f)); };
    // A full disk cannot make the shared-memory file beside a WAL database either.
    methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return full ? SQLITE_IOERR_SHMSIZE : M(f)->xShmMap(R(f), page, size, extend, out);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return M(f)->xShmLock(R(f), offset, n, flags);
    };
    methods.xShmBarrier = [](sqlite3_file* f) { M(f)->xShmBarrier(R(f)); };
    methods.xShmUnmap = [](sqlite3_file* f, int remove) { return M(f)->xShmUnmap(R(f), remove); };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return M(f)->xFetch(R(f), at, n, out);
    };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return M(f)->xUnfetch(R(f), at, p); };
    // The 1 makes this the default layer; a connection that asks for "unix" by name still goes
    // around it.
    sqlite3_vfs_register(&faulty, 1);
}

}  // namespace

void FaultyDisk::SetFull(bool on) {
    // A null pointer means not installed yet; Install sets it.
    if (!real) Install();
    full = on;
}

}  // namespace enginetest
