/*
 * Forks a child that is driven over two pipes, one byte each way: 'L' opens the database and
 * begins a write transaction, 'U' rolls it back and closes. The caller blocks until the answer
 * byte is there, so the lock is really held or released when Lock or Unlock returns true. A lock
 * that could not be taken is answered with '!', which matches neither expected answer.
 */
#include "LockHolder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace enginetest {

namespace {

[[noreturn]] void Serve(const std::string& path, int in, int out) {
    sqlite3* db = nullptr;
    char command = 0;
    while (read(in, &command, 1) == 1) {
        char answer = '!';
        if (command == 'L' && !db) {
            // The system's file layer, whatever the tests made the default.
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") == SQLITE_OK) {
                sqlite3_busy_timeout(db, 5000);
                // IMMEDIATE takes the write lock right here; a plain BEGIN would put it off until
                // the first write.
                if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) answer = 'l';
            }
        } else if (command == 'U' && db) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            db = nullptr;
            answer = 'u';
        } else {
            break;
        }
        if (write(out, &answer, 1) != 1) break;
    }
    sqlite3_close(db);
    // Skips the exit handlers and buffered output that the child inherited from the test process.
    _exit(0);
}

}  // namespace

LockHolder::LockHolder(const std::string& path) {
    int down[2], up[2];
    if (pipe(down) != 0) return;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // If the child kept this end, its read would never see the end of input and the destructor
        // would wait forever.
        close(down[1]);
        close(up[0]);
        Serve(path, down[0], up[1]);
    }
    close(down[0]);
    close(up[1]);
    toChild_ = down[1];
    fromChild_ = up[0];
}

LockHolder::~LockHolder() {
    if (toChild_ >= 0) close(toChild_);  // the child ends on end of input
    if (fromChild_ >= 0) close(fromChild_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

bool LockHolder::Ask(char command, char answer) {
    char got = 0;
    return pid_ > 0 && write(toChild_, &command, 1) == 1 && read(fromChild_, &got, 1) == 1 && got == answer;
}

bool LockHolder::Lock() {
    return Ask('L', 'l');
}

bool LockHolder::Unlock() {
    return Ask('U', 'u');
}

}  // namespace enginetest
