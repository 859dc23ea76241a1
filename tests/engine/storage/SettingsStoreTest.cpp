#include "engine/storage/SettingsStore.h"

#include "FaultyDisk.h"
#include "LockHolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using engine::SettingsStore;
using enginetest::FaultyDisk;
using enginetest::LockHolder;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Finds databases that were moved aside. Their "-wal" companions are skipped, so one move counts
// once.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("settings.db.corrupt-") &&
            e.path().filename().string().find("-wal") == std::string::npos)
            out.push_back(e.path());
    return out;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.string());
        // Must come before Open: the first call registers the layer as SQLite's default, and a
        // connection keeps the layer it was opened with.
        FaultyDisk::SetFull(false);  // every connection goes through the disk that can fill
        SettingsStore::Open(dbPath);
    }
    void TearDown() override {
        // Before Close, because closing writes what still waits, and a test that stopped halfway
        // may have left the disk full.
        FaultyDisk::SetFull(false);
        SettingsStore::Close();
        engine::Application::SetPersistentDataPath("");
    }
    // Drops what the store holds in memory, so the gets that follow must be answered from the
    // file.
    void Reopen() {
        SettingsStore::Close();
        SettingsStore::Open(dbPath);
    }

    // The order of these three matters: dir is taken from temp and dbPath from dir.
    const testsupport::TempDataFolder temp{"settings"};
    const fs::path dir = temp.path();
    const std::string dbPath = (dir / "settings.db").string();
};

TEST_F(SettingsStoreTest, ValuesRoundTripThroughTheFile) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // Covers values that a detour through decimal text or rounding would spoil: a negative zero,
    // the smallest denormal, both ends of the range and the infinities.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The length 10 is given because a string built from the bare literal would end at the zero
    // byte after "nul".
    const std::string texts[] = {"", "plain", "Grüße 🎈", std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};

    for (size_t i = 0; i < std::size(ints); ++i) SettingsStore::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        SettingsStore::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i) SettingsStore::SetString("s" + std::to_string(i), texts[i]);
    SettingsStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();

    // The default 7 is not among the stored values, so a lost key cannot pass for a kept one.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(SettingsStore::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = SettingsStore::GetFloat("f" + std::to_string(i), 7.0f);
        // Compared by bits, since -0.0f == 0.0f holds and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(SettingsStore::GetString("s" + std::to_string(i), "default"), texts[i]) << i;
    // NaN is not equal to itself, so it is tested by kind.
    EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("nan", 7.0f)));
}

TEST_F(SettingsStoreTest, AbsentKeyOrAnotherTypeGivesTheDefault) {
    SettingsStore::SetInt("int", 5);
    SettingsStore::SetFloat("float", 2.5f);
    // Text that looks like a number is still text: GetInt must give its default, not 12.
    SettingsStore::SetString("text", "12");
    for (const char* key : {"absent", "int", "float", "text"}) {
        SCOPED_TRACE(key);
        std::string k = key;
        // Skips only the getter that matches the stored type; "absent" goes through all three.
        if (k != "int") {
            EXPECT_EQ(SettingsStore::GetInt(k, -3), -3);
        }
        if (k != "float") {
            EXPECT_EQ(SettingsStore::GetFloat(k, -3.5f), -3.5f);
        }
        if (k != "text") {
            EXPECT_EQ(SettingsStore::GetString(k, "dflt"), "dflt");
        }
    }
    // A set of another type replaces the value and its type.
    SettingsStore::SetString("int", "now text");
    EXPECT_EQ(SettingsStore::GetInt("int", -3), -3);
    EXPECT_EQ(SettingsStore::GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, HasDeleteAndDeleteAll) {
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetString("b", "x");
    SettingsStore::SetFloat("c", 1.5f);
    EXPECT_TRUE(SettingsStore::HasKey("a"));

    SettingsStore::DeleteKey("a");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    // A deleted key gives the caller's default again, not the old 1.
    EXPECT_EQ(SettingsStore::GetInt("a", 9), 9);
    EXPECT_TRUE(SettingsStore::HasKey("b"));

    SettingsStore::DeleteAll();
    // Shows that the clearing reached the file and not just the values in memory.
    Reopen();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    EXPECT_FALSE(SettingsStore::HasKey("c"));
    SettingsStore::SetInt("a", 2);  // still usable after clearing
    EXPECT_EQ(SettingsStore::GetInt("a"), 2);
}

TEST_F(SettingsStoreTest, KeysAndValuesWithSqlAreStoredLiterally) {
    // Pasted into a statement, the first key would drop the table and the second would match every
    // row; "?1" looks like a parameter and "%_*" like wildcards.
    const std::string keys[] = {
        "'; DROP TABLE settings; --", "x' OR '1'='1", "a\"b", "?1", "%_*", "key with spaces"};
    for (size_t i = 0; i < std::size(keys); ++i)
        SettingsStore::SetString(keys[i], keys[i] + "#" + std::to_string(i));
    Reopen();
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(SettingsStore::GetString(keys[i]), keys[i] + "#" + std::to_string(i));
    // This key would exist if a quote had cut "x' OR '1'='1" short.
    EXPECT_FALSE(SettingsStore::HasKey("x"));
    // If the key were read as a condition, this would delete every row; the other key must
    // survive.
    SettingsStore::DeleteKey("x' OR '1'='1");
    EXPECT_TRUE(SettingsStore::HasKey("a\"b"));
    EXPECT_FALSE(SettingsStore::HasKey("x' OR '1'='1"));
}

// The child sets and dies without closing, as a crash would; the next process must see the values.
TEST_F(SettingsStoreTest, ValueSetByOneProcessIsReadByTheNext) {
    SettingsStore::Close();  // a connection must not cross fork()
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SettingsStore::Open(dbPath);
        SettingsStore::SetInt("coins", 1234);
        SettingsStore::SetString("skin", "neon");
        SettingsStore::SetFloat("volume", 0.35f);
        // Leaves without running Close or destructors. The exit code carries the child's result,
        // because a failed check in the child would not reach the parent's test report.
        _exit(SettingsStore::GetInt("coins") == 1234 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // First use opens the default file in the data folder.
    EXPECT_EQ(SettingsStore::GetInt("coins"), 1234);
    EXPECT_EQ(SettingsStore::Path(), dbPath);
    EXPECT_EQ(SettingsStore::GetString("skin"), "neon");
    EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.35f);
}

TEST_F(SettingsStoreTest, ConcurrentCallsFromThreadsAllLand) {
    // Each thread has its own keys but shares the one store, so the test is about calls
    // overlapping and not about who wins a key.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                SettingsStore::SetInt(key, i * t);
                // A thread leaves its finding in the store, and the main thread looks for it after
                // the join.
                if (SettingsStore::GetInt(key, -1) != i * t) SettingsStore::SetString("mismatch", key);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_FALSE(SettingsStore::HasKey("mismatch"));
    // The last key of each thread should hold 0, 99, 198 and 297; the default -1 tells a missing
    // key from thread 0's value of 0.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(SettingsStore::GetInt("t" + std::to_string(t) + "-99", -1), 99 * t);
}

// One way to spoil the database: make gets the path where the file belongs, in an empty folder.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& db);
};

// 2000 rows of 128 hex digits take over 256000 bytes, so the table spans many pages. Cutting the
// file in half keeps a valid header but loses pages it counts on, which looks fine at first glance
// and fails only when the content is checked.
void MakeTruncatedDatabase(const fs::path& db) {
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    sqlite3_exec(raw,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY, type TEXT, value);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                 "INSERT INTO settings SELECT 'key' || i, 'string', hex(randomblob(64)) FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    fs::resize_file(db, fs::file_size(db) / 2);
}

const BadFile kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path& db) {
         // A fixed seed gives the same garbage on every run.
         std::mt19937 gen(7);
         std::string bytes(8192, '\0');
         for (auto& c : bytes) c = char(gen());
         WriteFile(db, bytes);
     }},
    {"text file", [](const fs::path& db) { WriteFile(db, "coins=100\nskin=neon\n"); }},
    {"truncated database", MakeTruncatedDatabase},
    {"table of another shape",
     [](const fs::path& db) {
         sqlite3* raw = nullptr;
         sqlite3_open(db.c_str(), &raw);
         sqlite3_exec(raw, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(raw);
     }},
    {"folder in its place", [](const fs::path& db) { fs::create_directories(db / "inner"); }},
    {"named pipe in its place", [](const fs::path& db) { ASSERT_EQ(mkfifo(db.c_str(), 0600), 0); }},
    // Sound, but far larger than saved settings ever are: every value would be held in memory.
    {"database over the size cap",
     [](const fs::path& db) {
         sqlite3* raw = nullptr;
         sqlite3_open(db.c_str(), &raw);
         sqlite3_exec(raw,
                      "CREATE TABLE settings (key TEXT PRIMARY KEY, type TEXT, value);"
                      "INSERT INTO settings VALUES ('big', 'string', zeroblob(65 * 1024 * 1024));",
                      nullptr, nullptr, nullptr);
         sqlite3_close(raw);
         ASSERT_GT(fs::file_size(db), SettingsStore::MaxFileBytes);
     }},
};

TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideAndLaterSetsPersist) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        SettingsStore::Close();
        // Starts over with an empty folder, so the single file found aside below belongs to this
        // case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        bad.make(dbPath);
        // Only a regular file has bytes to compare; reading the pipe would block until someone
        // opened it for writing.
        const bool isFile = fs::is_regular_file(dbPath);
        const std::string before = isFile ? ReadFile(dbPath) : "";

        engine::LogCapture log;
        SettingsStore::Open(dbPath);
        auto aside = AsideFiles(dir);
        // Stops here on a wrong count, since aside[0] is used below.
        ASSERT_EQ(aside.size(), 1u);
        auto errors = log.Lines(engine::LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(dbPath), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        if (isFile) {
            // Compared inside EXPECT_TRUE, so a failure does not print thousands of raw bytes.
            EXPECT_TRUE(ReadFile(aside[0]) == before);  // kept for inspection, untouched
        }

        SettingsStore::SetInt("coins", 42);
        SettingsStore::SetString("skin", "neon");
        Reopen();
        EXPECT_EQ(SettingsStore::GetInt("coins"), 42);
        EXPECT_EQ(SettingsStore::GetString("skin"), "neon");
        // Still the one line from the first open: the fresh file reopens without complaint.
        EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 1u);
    }
}

TEST_F(SettingsStoreTest, NoUsableLocationStillWorksForTheSession) {
    // A regular file where a folder is needed blocks the path even for root, whom permission bits
    // would not stop.
    WriteFile(dir / "file", "not a folder");
    const std::string impossible = (dir / "file" / "settings.db").string();
    engine::LogCapture log;
    SettingsStore::Open(impossible);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, impossible));
    SettingsStore::SetInt("coins", 5);
    // With no file possible, the value can only come from memory.
    EXPECT_EQ(SettingsStore::GetInt("coins"), 5);
}

// The stored value as text, read past the store; immutable reads the main file alone (no journal, no
// lock), as it is while nothing could be written.
std::optional<std::string> Stored(const std::string& db, const std::string& key, bool immutable = false) {
    sqlite3* raw = nullptr;
    // Immutable makes SQLite ignore locks and the journal, so this works while another process
    // holds the lock or the folder is read-only, but changes still in the journal are not seen.
    std::string name = immutable ? "file:" + db + "?immutable=1" : db;
    std::optional<std::string> out;
    // Names the system's layer, so the read does not pass through the disk that can fill.
    // SQLITE_OPEN_URI is needed for the "file:" form.
    if (sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, "unix") == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The column's text belongs to the statement and is gone after finalize, so it is
            // copied into out right here.
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    // SQLite usually gives a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(raw);
    return out;
}

// Root writes through any permission bits: while it lives, this thread works on the folder as a
// plain user would (the folder is handed to that user).
class PlainUser {
public:
    explicit PlainUser(const fs::path& dir) {
        // An ordinary user is bound by permission bits already, so nothing is changed and Failed
        // stays false.
        if (geteuid() != 0) return;
        // Ownership is handed over before the switch below, which takes away the right to do so.
        for (auto& e : fs::recursive_directory_iterator(dir))
            (void)lchown(e.path().c_str(), kNobody, kNobody);
        (void)lchown(dir.c_str(), kNobody, kNobody);
        setfsuid(kNobody);
        // setfsuid reports no errors, it returns the previous id. Asking with -1 changes nothing
        // and so tells which id is in force now.
        active_ = setfsuid(uid_t(-1)) == int(kNobody);
        failed_ = !active_;
    }
    ~PlainUser() {
        // Only undone if the switch worked; otherwise the thread never stopped being root.
        if (active_) setfsuid(0);
    }
    bool Failed() const { return failed_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool active_ = false;
    bool failed_ = false;
};

// A child process opens the store and runs `set` for 1, 2, 3, ..., reporting each step once it returned,
// and is killed with SIGKILL once it has reported `enough`. Gives the last step it reported.
int SetUntilKilled(const std::string& dbPath, int enough, const std::function<void(int)>& set) {
    SettingsStore::Close();  // a connection must not cross fork()
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    const pid_t child = fork();
    if (child == -1) {
        ADD_FAILURE() << "no fork";
        return -1;
    }
    if (child == 0) {
        // Without its own copy of the read end, the child's next write fails once the parent's is
        // closed, so it cannot run on forever.
        close(fds[0]);
        SettingsStore::Open(dbPath);
        for (int i = 1;; ++i) {
            set(i);
            // Sent only after set returned, so a reported step is one the store claimed to have
            // finished. An int is small enough for a pipe to take it in one piece.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must give up its write end, or the reading after the kill would never reach the
    // end.
    close(fds[1]);
    // The child does not wait for the parent, so it may be several steps past `enough` when the
    // kill arrives.
    int last = 0, got = 0;
    while (last < enough && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting comes before the last reads: once the child is gone, nothing can be added to the
    // pipe.
    EXPECT_EQ(waitpid(child, &status, 0), child);
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;  // reported before it died
    close(fds[0]);
    // Makes sure the child died from the kill and did not leave by itself after a failed write.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return last;
}

// A child process sets and is killed with SIGKILL right after; each value it reported set is there.
TEST_F(SettingsStoreTest, SetRightBeforeAKillIsKept) {
    // Each step is two separate sets, and the kill may fall between them.
    const int last = SetUntilKilled(dbPath, 300, [](int i) {
        SettingsStore::SetInt("counter", i);
        SettingsStore::SetString("text", "#" + std::to_string(i));
    });
    ASSERT_GT(last, 0);

    engine::LogCapture log;
    SettingsStore::Open(dbPath);
    const int counter = SettingsStore::GetInt("counter");
    EXPECT_GE(counter, last);
    EXPECT_LE(counter, last + 1);  // at most the set it made before it could report
    const std::string text = SettingsStore::GetString("text");
    // With counter at 301, the text is "#301", or "#300" if the kill came between the two sets.
    EXPECT_TRUE(text == "#" + std::to_string(counter) || text == "#" + std::to_string(counter - 1)) << text;
    // Opening after a kill is ordinary recovery and must not be reported as an error.
    EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
}

// What a trouble needs to do its work: the folder, the database file and the process that can lock
// it.
struct Disk {
    fs::path dir;
    std::string db;
    std::unique_ptr<LockHolder> other;
};

// Something that keeps the file from being written, as a pair of steps that start it and undo it.
struct Trouble {
    const char* name;
    bool atStart;  // there when the store opens; else it comes during play
    void (*begin)(Disk&);
    void (*end)(Disk&);
};

// The write bits go for everyone; the way back restores the owner's alone, which is enough for the
// user who owns the file.
void ReadOnlyFile(Disk& d) {
    fs::permissions(d.db, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}
void WritableFile(Disk& d) {
    fs::permissions(d.db, fs::perms::owner_write, fs::perm_options::add);
}
// The database itself stays writable here, but no journal can be created beside it.
void ReadOnlyFolder(Disk& d) {
    fs::permissions(d.dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}
void WritableFolder(Disk& d) {
    fs::permissions(d.dir, fs::perms::owner_write, fs::perm_options::add);
}
void FullDisk(Disk&) {
    FaultyDisk::SetFull(true);
}
void FreedDisk(Disk&) {
    FaultyDisk::SetFull(false);
}
void OtherLocks(Disk& d) {
    // A failed ASSERT leaves only this function; the test goes on and fails on its later checks or
    // at its end.
    ASSERT_TRUE(d.other->Lock());
}
void OtherUnlocks(Disk& d) {
    ASSERT_TRUE(d.other->Unlock());
}

// The permission troubles come only at the start: the system checks the bits when a file is
// opened, so a connection that already has it open would go on writing.
const Trouble kTroubles[] = {
    {"read-only database file", true, ReadOnlyFile, WritableFile},
    {"read-only folder", true, ReadOnlyFolder, WritableFolder},
    {"full disk at start", true, FullDisk, FreedDisk},
    {"disk fills during play", false, FullDisk, FreedDisk},
    {"another process holds the lock at start", true, OtherLocks, OtherUnlocks},
    {"another process takes the lock during play", false, OtherLocks, OtherUnlocks},
};

// Whatever keeps the file from being written, what it holds is read, play goes on from memory, one
// warning says so, and the first write once the trouble is over stores everything.
TEST_F(SettingsStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
    {
        // Inside a batch the values are there for gets, and nothing is in the file until it ends.
        SettingsStore::Batch batch;
        SettingsStore::SetInt("coins", 7);
        SettingsStore::SetInt("level", 7);
        EXPECT_EQ(SettingsStore::GetInt("coins"), 7);
        sqlite3* raw = nullptr;
        // A second connection sees only what is committed, so it stands for any other reader of
        // the file.
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM settings", -1, &count, nullptr);
        ASSERT_TRUE(count);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // The fixture opened a new store, so the table exists but is empty while the batch is
        // open.
        EXPECT_EQ(sqlite3_column_int(count, 0), 0);
        sqlite3_finalize(count);
        sqlite3_close(raw);
    }

    // A kill at any moment leaves the two values of each batch together.
    const int last = SetUntilKilled(dbPath, 200, [](int i) {
        SettingsStore::Batch batch;
        SettingsStore::SetInt("coins", i * 20);
        SettingsStore::SetInt("level", i);
    });
    ASSERT_GT(last, 0);
    SettingsStore::Open(dbPath);
    const int level = SettingsStore::GetInt("level");
    // The child may have finished further batches that it had no time to report.
    EXPECT_GE(level, last);
    // If level is 201, coins must be 4020; any other pair would mean that a batch was split.
    EXPECT_EQ(SettingsStore::GetInt("coins"), level * 20);
}

// Takes every trouble through the same course: store a known state, let the trouble begin, change
// values, look at the file from outside, end the trouble and see one write bring the file up to
// date.
TEST_F(SettingsStoreTest, PlayGoesOnFromMemoryUntilTheFileCanBeWritten) {
    for (const auto& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        SettingsStore::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        SettingsStore::Open(dbPath);
        SettingsStore::SetInt("level", 25);
        SettingsStore::SetString("skin", "neon");
        // A clean close leaves these values in the main file itself, where the immutable read
        // below looks for them.
        SettingsStore::Close();

        // Comes after the first session, so the files exist and can be handed over. It is declared
        // before disk and so is undone after the lock process has ended.
        PlainUser user(dir);
        ASSERT_FALSE(user.Failed());
        // LockHolder forks in its constructor, so it has to be made while the store is closed. The
        // child inherits the plain user's rights.
        Disk disk{dir, dbPath, std::make_unique<LockHolder>(dbPath)};
        engine::LogCapture log;
        if (trouble.atStart) trouble.begin(disk);
        SettingsStore::Open(dbPath);
        // Here the store has already opened a healthy file, so it must notice the trouble at a
        // later write.
        if (!trouble.atStart) trouble.begin(disk);

        EXPECT_EQ(SettingsStore::GetInt("level"), 25);
        EXPECT_EQ(SettingsStore::GetString("skin"), "neon");
        // Five changes of one key, so the single warning expected below cannot be one per failed
        // write.
        for (int level = 26; level <= 30; ++level) SettingsStore::SetInt("level", level);
        SettingsStore::SetString("skin", "wood");
        // Set, deleted and set again while nothing can be written: the last change must win, both
        // now and in the file later.
        SettingsStore::DeleteKey("skin");
        SettingsStore::SetString("skin", "gold");
        EXPECT_EQ(SettingsStore::GetInt("level"), 30);
        EXPECT_EQ(SettingsStore::GetString("skin"), "gold");
        // The file still has the old level, which proves that the 30 above came from memory.
        EXPECT_EQ(Stored(dbPath, "level", true), "25");
        EXPECT_EQ(log.Count("cannot be written"), 1);

        trouble.end(disk);
        SettingsStore::SetInt("coins", 7);  // the next write takes along all that waited
        // Read through a second connection while the store is open, so the value is in the file
        // before any close.
        EXPECT_EQ(Stored(dbPath, "level"), "30");
        EXPECT_EQ(Stored(dbPath, "skin"), "gold");
        EXPECT_EQ(Stored(dbPath, "coins"), "7");
        EXPECT_EQ(log.Count("written to " + dbPath + " again"), 1);
        EXPECT_EQ(log.Count("cannot be written"), 1);
        EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 1u);  // that one line
        // A file that cannot be written is not a damaged one and must stay in its place.
        EXPECT_TRUE(AsideFiles(dir).empty());
        Reopen();
        EXPECT_EQ(SettingsStore::GetInt("level"), 30);
    }
}

// A fresh install on a full disk: nothing to read, the file is made once there is room.
TEST_F(SettingsStoreTest, NoRoomForAFreshFileKeepsTheValuesUntilThereIs) {
    SettingsStore::Close();
    // Removes the file the fixture made, so that the store has to create one while the disk is
    // full.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::LogCapture log;
    FaultyDisk::SetFull(true);
    SettingsStore::Open(dbPath);
    SettingsStore::SetInt("level", 3);
    // A second failed change must not bring a second warning.
    SettingsStore::SetInt("level", 4);
    EXPECT_EQ(SettingsStore::GetInt("level"), 4);
    EXPECT_EQ(log.Count("cannot be written"), 1);
    FaultyDisk::SetFull(false);
    SettingsStore::Close();  // closing writes what waited
    // Still only the first line: the close could write everything, so it has no loss to report.
    EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 1u);
    SettingsStore::Open(dbPath);
    EXPECT_EQ(SettingsStore::GetInt("level"), 4);
}

TEST_F(SettingsStoreTest, ChangesThatCannotBeWrittenByCloseAreReported) {
    engine::LogCapture log;
    // The store was opened while there was room, so the trouble first shows at the set.
    FaultyDisk::SetFull(true);
    SettingsStore::SetInt("level", 3);
    SettingsStore::Close();
    // Only after Close, which would otherwise have succeeded in writing the change.
    FaultyDisk::SetFull(false);
    auto errors = log.Lines(engine::LogChannel::Error);
    ASSERT_EQ(errors.size(), 2u);  // cannot write now, and closes without
    // One key was set once, so one change is lost.
    EXPECT_NE(errors[1].find("1 change(s)"), std::string::npos) << errors[1];
}

// A link in place of the database (or a journal) is moved aside, never followed: what it points to
// stays as it was and a fresh file is used.
TEST_F(SettingsStoreTest, SymbolicLinkInPlaceOfTheFileIsNotFollowed) {
    for (const char* link : {"settings.db", "settings.db-wal"}) {
        SCOPED_TRACE(link);
        SettingsStore::Close();
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        const std::string target = (dir / "elsewhere" / "target").string();
        // The target is made by the store and is a valid database, so a followed link would give
        // level 25 and not the default -1.
        SettingsStore::Open(target);
        SettingsStore::SetInt("level", 25);
        SettingsStore::Close();
        // The bytes are taken after the close, when nothing of ours writes to the target any more.
        const std::string before = ReadFile(target);
        // For "settings.db-wal" there is no database beside the link, so a fresh one has to be
        // made next to it.
        fs::create_symlink(target, dir / link);

        engine::LogCapture log;
        SettingsStore::Open(dbPath);
        EXPECT_EQ(SettingsStore::GetInt("level", -1), -1);
        SettingsStore::SetInt("level", 3);
        SettingsStore::Close();

        EXPECT_EQ(ReadFile(target), before);
        // symlink_status looks at the entry itself; a link to a regular file would not pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dbPath)));
        EXPECT_EQ(log.Count("symbolic link"), 1);
        EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
        // Only entries directly in the folder are looked at. The database's link stays under
        // another name, while no link is left in the journal's case.
        int asideLinks = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (fs::is_symlink(e.symlink_status())) ++asideLinks;
        EXPECT_EQ(asideLinks, std::string(link) == "settings.db" ? 1 : 0);
        SettingsStore::Open(dbPath);
        EXPECT_EQ(SettingsStore::GetInt("level"), 3);
    }
}

TEST_F(SettingsStoreTest, EmptyFileIsSaidAndUsed) {
    SettingsStore::Close();
    // SQLite takes a file of 0 bytes for a new database and opens it without error, so only the
    // store's warning tells that something may have been lost.
    WriteFile(dbPath, "");
    engine::LogCapture log;
    SettingsStore::Open(dbPath);
    EXPECT_EQ(SettingsStore::GetInt("level", -1), -1);
    auto warnings = log.Lines(engine::LogChannel::Warning);
    // ASSERT, because warnings[0] is used next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(dbPath), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("0 bytes"), std::string::npos) << warnings[0];
    SettingsStore::SetInt("level", 2);
    Reopen();
    EXPECT_EQ(SettingsStore::GetInt("level"), 2);
    // The capture began before the first open, so this covers the reopening too.
    EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
    EXPECT_TRUE(AsideFiles(dir).empty());
}

// One row written around the store. The expected text is parsed according to `read`, and "-1"
// doubles as the default, meaning that nothing could be recovered.
struct HandWritten {
    const char* type;
    const char* value;  // as SQL
    char read;          // 'i', 'f' or 's'
    const char* expected;
    bool noted;
};

// Fractions are cut toward zero (12.5 gives 12, -7.9 gives -7) and numbers out of range stop at
// the nearest end (2147483648 gives 2147483647). The blob x'6869' is the two letters "hi". An
// unknown type such as "boolean" is read as whatever the getter asks for. Only the plain 41 is in
// order and goes unnoted.
const HandWritten kHandWritten[] = {
    {"int", "12.5", 'i', "12", true},
    {"int", "'25'", 'i', "25", true},
    {"int", "' 25 '", 'i', "25", true},
    {"int", "-7.9", 'i', "-7", true},
    {"int", "2147483648", 'i', "2147483647", true},
    {"int", "-9223372036854775808", 'i', "-2147483648", true},
    {"int", "1e300", 'i', "2147483647", true},
    {"int", "'many'", 'i', "-1", true},
    {"int", "NULL", 'i', "-1", true},
    {"int", "41", 'i', "41", false},
    {"float", "3", 'f', "3", true},
    {"float", "'0.25'", 'f', "0.25", true},
    {"string", "42", 's', "42", true},
    {"string", "x'6869'", 's', "hi", true},
    {"boolean", "1", 'i', "1", true},
    {"boolean", "'yes'", 's', "yes", true},
};

// Rows changed by hand or by another program: each gives the closest value of its type (or the
// default), a warning names the key and never the value, and recovered rows are stored back clean.
TEST_F(SettingsStoreTest, HandWrittenValuesReadAsTheClosestValueOfTheirType) {
    SettingsStore::Close();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &raw), SQLITE_OK);
        // The value column has no declared type, so SQLite keeps each literal as written; with an
        // INTEGER column, '25' would turn into a number before the store saw it.
        sqlite3_exec(raw,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        for (size_t i = 0; i < std::size(kHandWritten); ++i) {
            // The value goes in as SQL and not as bound text, so NULL, blobs and bare numbers keep
            // their kinds.
            std::string sql = "INSERT INTO settings VALUES ('k" + std::to_string(i) + "', '" +
                              kHandWritten[i].type + "', " + kHandWritten[i].value + ")";
            ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        sqlite3_close(raw);
    }
    // Both passes read the same file: the first meets the rows as written by hand, the second what
    // the first left behind.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // A new capture for each pass, so the counts below start at zero.
        engine::LogCapture log;
        SettingsStore::Open(dbPath);
        for (size_t i = 0; i < std::size(kHandWritten); ++i) {
            const auto& row = kHandWritten[i];
            const std::string key = "k" + std::to_string(i);
            SCOPED_TRACE(std::string(row.type) + " " + row.value);
            switch (row.read) {
                case 'i':
                    // The default -1 is also what the rows without a usable number expect.
                    EXPECT_EQ(SettingsStore::GetInt(key, -1), std::stoi(row.expected));
                    break;
                case 'f':
                    EXPECT_EQ(SettingsStore::GetFloat(key, -1.0f), std::stof(row.expected));
                    break;
                default:
                    EXPECT_EQ(SettingsStore::GetString(key, "-1"), row.expected);
                    break;
            }
            // The first read notes every odd row; the second only those that could not be recovered.
            const bool recovered = std::string(row.expected) != "-1";
            const bool noted = row.noted && (pass == 0 || !recovered);
            // The quotes are part of the search, so 'k1' does not also count the lines about
            // 'k10'.
            EXPECT_EQ(log.Count("'" + key + "'"), noted ? 1 : 0);
        }
        for (const auto& entry : log.Entries())
            for (const char* value : {"12.5", "many", "0.25", "yes"})
                EXPECT_EQ(entry.text.find(value), std::string::npos) << entry.text;
        EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
        // The next pass must open the file afresh and not answer from this session's memory.
        SettingsStore::Close();
    }
}

}  // namespace

namespace {

// A table of the caller's own beside the values: its changes go in with the sets of their batch, and one
// whose statement is wrong is dropped with an error line without holding back the values.
TEST_F(SettingsStoreTest, RecordedChangesGoInWithTheirBatchAndAWrongOneIsDropped) {
    SettingsStore::AddTable("CREATE TABLE IF NOT EXISTS side_record (n INTEGER NOT NULL, what TEXT)");
    {
        const SettingsStore::Batch together;
        SettingsStore::SetInt("with_record", 7);
        SettingsStore::Record("INSERT INTO side_record VALUES (?1, ?2)",
                              {std::int64_t{7}, std::string("seven")});
        // Nothing of the batch is in the file yet.
        EXPECT_TRUE(SettingsStore::Query("SELECT n FROM side_record").empty());
    }
    auto rows = SettingsStore::Query("SELECT n, what FROM side_record WHERE n = ?1", {std::int64_t{7}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), 7);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), "seven");

    engine::LogCapture log;
    {
        const SettingsStore::Batch together;
        SettingsStore::SetInt("after_wrong", 1);
        SettingsStore::Record("INSERT INTO no_such_table VALUES (1)", {});
    }
    EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 1u);
    Reopen();
    EXPECT_EQ(SettingsStore::GetInt("after_wrong"), 1);
    EXPECT_EQ(SettingsStore::GetInt("with_record"), 7);
    // The table is the caller's: reopening keeps its rows.
    EXPECT_EQ(SettingsStore::Query("SELECT COUNT(*) FROM side_record").at(0).at(0),
              SettingsStore::SqlValue{std::int64_t{1}});
}

}  // namespace
