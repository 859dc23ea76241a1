#include "engine/storage/SettingsStore.h"

#include "engine/core/FileLinks.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Index order of Value: int, float, text.
using Value = std::variant<int, float, std::string>;
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Another process holding the write lock must not stall a frame: a write that cannot get the lock
// this quickly stays pending and is retried with the next write.
constexpr int kBusyTimeoutMs = 5;

enum class OpenResult { Ok, Transient, Bad };

struct Store {
    std::mutex mutex;
    // Values are loaded (or given up on) for `path`; gets are answered from `values` alone.
    bool open = false;
    // False when the file exists but could not be read: writing this session's values into it would
    // overwrite what it holds, so the session runs from memory and leaves the file as it is.
    bool mayWrite = true;
    bool troubleReported = false;
    std::string path;
    std::unordered_map<std::string, Value> values;
    // Keys whose value in memory (or absence) is not in the file yet.
    std::unordered_set<std::string> pending;
    bool pendingClear = false;
    // Open batches: while any is open, changes wait in `pending` and are written when the last ends.
    int batchDepth = 0;
    // The callers' own tables: their schemas (kept across opens) and the changes still to be written.
    std::vector<std::string> schemas;
    std::vector<std::pair<std::string, SettingsStore::SqlRow>> records;

    // The connection that writes; null while the file cannot be written.
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    // Prepared once per connection, by statement text.
    std::unordered_map<std::string, sqlite3_stmt*> recordStatements;

    void CloseDb() {
        for (sqlite3_stmt** s : {&set, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        for (auto& [sql, stmt] : recordStatements) sqlite3_finalize(stmt);
        recordStatements.clear();
        sqlite3_close(db);
        db = nullptr;
    }
    ~Store() { CloseDb(); }
};

Store& S() {
    static Store s;
    return s;
}

// Leaves a statement ready for its next use, whatever way the call ends.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_STATIC);
}

bool Exec(sqlite3* db, const char* sql, int& rc, std::string& reason) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    reason = sqlite3_errmsg(db);
    return false;
}

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        // Passing troubles (locked, disk full, out of memory): the file may be fine, so it stays put.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
            return OpenResult::Transient;
        default:
            return OpenResult::Bad;
    }
}

// PRAGMA quick_check on an open connection; false with the reason when the file is damaged.
bool Intact(sqlite3* db, int& rc, std::string& reason) {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW;
    if (ok) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = text && std::string_view(text) == "ok";
        if (!ok) {
            reason = std::string("integrity check: ") + (text ? text : "no answer");
            rc = SQLITE_CORRUPT;
        }
    } else {
        reason = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return ok;
}

// The callers' tables. A schema that is wrong in itself is reported and left out: it must not stop the
// values being written, nor make a sound file look damaged.
bool RunSchemas(Store& s, const std::vector<std::string>& schemas, int& rc, std::string& reason) {
    for (const std::string& schema : schemas) {
        if (Exec(s.db, schema.c_str(), rc, reason)) continue;
        if (Classify(rc) != OpenResult::Transient) {
            Log::Error("Settings table schema failed (" + reason + ")");
            rc = SQLITE_OK;
            continue;
        }
        return false;
    }
    return true;
}

// Opens the writing connection: table, statements, WAL. `check` runs the integrity check first, before
// anything is written, so that a file moved aside is kept as it was found.
OpenResult OpenWriter(Store& s, bool check, std::string& reason) {
    s.CloseDb();
    // SQLite would open a file without write permission read-only without a word, and make the
    // shared-memory file beside it read-only too, which keeps failing writes after the file is made
    // writable again. Asked without opening it: closing a descriptor of the file would drop the locks
    // any other connection of this process holds on it.
    if (faccessat(AT_FDCWD, s.path.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        reason = "the file is read-only";
        return OpenResult::Transient;
    }
    int rc = sqlite3_open_v2(s.path.c_str(), &s.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
        if (check && !Intact(s.db, rc, reason)) {
            s.CloseDb();
            return Classify(rc);
        }
        if (Exec(s.db,
                 "CREATE TABLE IF NOT EXISTS settings "
                 "(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                 rc, reason)) {
            const std::pair<sqlite3_stmt**, const char*> statements[] = {
                {&s.set,
                 "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
                {&s.del, "DELETE FROM settings WHERE key = ?1"},
                {&s.delAll, "DELETE FROM settings"},
            };
            for (auto [stmt, sql] : statements) {
                rc = sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
                if (rc != SQLITE_OK) {
                    reason = sqlite3_errmsg(s.db);
                    break;
                }
            }
        }
        if (rc == SQLITE_OK && sqlite3_db_readonly(s.db, "main") == 1) {
            rc = SQLITE_READONLY;
            reason = "the file is read-only";
        }
        // WAL: a committed set is in the file before Set returns, so a crash of the program loses
        // nothing; NORMAL skips the fsync per commit (only a power cut can drop the last sets).
        if (rc == SQLITE_OK && Exec(s.db, "PRAGMA journal_mode = WAL", rc, reason) &&
            Exec(s.db, "PRAGMA synchronous = NORMAL", rc, reason) && RunSchemas(s, s.schemas, rc, reason))
            return OpenResult::Ok;
    } else {
        reason = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
    }
    s.CloseDb();
    return Classify(rc);
}

int ClampToInt(double d) {
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(d);  // toward zero: 12.5 reads as 12
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || std::isnan(d))
        return std::nullopt;
    return d;
}

std::string_view ColumnText(sqlite3_stmt* st, int col) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return {text ? text : "", size_t(sqlite3_column_bytes(st, col))};
}

// Reads one stored row. Rows our own sets wrote come back as they went in; a row changed by hand or by
// another program gets the closest value of its type and `note` says what was found (never the value).
std::optional<Value> ReadRow(std::string_view type, sqlite3_stmt* st, int col, std::string& note) {
    const int storage = sqlite3_column_type(st, col);
    auto asInt = [&]() -> std::optional<Value> {
        switch (storage) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st, col);
                int clamped = ClampToInt(double(v));
                if (clamped != v) note = "a whole number beyond the int range; read the nearest int";
                return clamped;
            }
            case SQLITE_FLOAT:
                note = "a real number where an int belongs; read its whole part";
                return ClampToInt(sqlite3_column_double(st, col));
            case SQLITE_TEXT:
                if (auto d = ParseNumber(ColumnText(st, col))) {
                    note = "text where an int belongs; read the number in it";
                    return ClampToInt(*d);
                }
                note = "text that is no number where an int belongs; ignored";
                return std::nullopt;
            default:
                note = "no usable int; ignored";
                return std::nullopt;
        }
    };
    auto asFloat = [&]() -> std::optional<Value> {
        switch (storage) {
            case SQLITE_FLOAT:
                return float(sqlite3_column_double(st, col));
            case SQLITE_NULL:
                return std::numeric_limits<float>::quiet_NaN();  // how NaN is kept
            case SQLITE_INTEGER:
                note = "a whole number where a float belongs; read as a float";
                return float(sqlite3_column_int64(st, col));
            case SQLITE_TEXT:
                if (auto d = ParseNumber(ColumnText(st, col))) {
                    note = "text where a float belongs; read the number in it";
                    return float(*d);
                }
                note = "text that is no number where a float belongs; ignored";
                return std::nullopt;
            default:
                note = "no usable float; ignored";
                return std::nullopt;
        }
    };
    auto asText = [&]() -> std::optional<Value> {
        switch (storage) {
            case SQLITE_TEXT:
                return std::string(ColumnText(st, col));
            case SQLITE_NULL:
                note = "no value where text belongs; ignored";
                return std::nullopt;
            default:
                note = "a number or bytes where text belongs; read as text";
                return std::string(ColumnText(st, col));
        }
    };
    if (type == kTypeNames[0]) return asInt();
    if (type == kTypeNames[1]) return asFloat();
    if (type == kTypeNames[2]) return asText();
    std::optional<Value> v;
    switch (storage) {
        case SQLITE_INTEGER:
            v = asInt();
            break;
        case SQLITE_FLOAT:
            v = asFloat();
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            v = asText();
            break;
        default:
            break;
    }
    note =
        v ? "a value of no known type; read by its stored form" : "an empty value of no known type; ignored";
    return v;
}

// Reads every row into memory. Rows that needed recovering are written back in their clean form.
bool Load(Store& s, sqlite3* db, int& rc, std::string& reason) {
    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &all, nullptr);
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> repaired;
    std::vector<std::string> notes;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(all);
        if (rc != SQLITE_ROW) break;
        if (sqlite3_column_type(all, 0) == SQLITE_NULL) continue;
        std::string key(ColumnText(all, 0));
        std::string note;
        std::optional<Value> v = ReadRow(ColumnText(all, 1), all, 2, note);
        if (!note.empty()) notes.push_back("Setting '" + key + "' in " + s.path + " holds " + note);
        if (!v) continue;
        if (!note.empty()) repaired.insert(key);
        values.insert_or_assign(std::move(key), std::move(*v));
    }
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db);
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return false;
    for (const auto& line : notes) Log::Warning(line);
    s.values = std::move(values);
    s.pending = std::move(repaired);
    return true;
}

// Reads a file that cannot be opened for writing (read-only folder, full disk): as an unchanging file,
// which needs no lock, no journal and no shared-memory file beside it.
bool LoadImmutable(Store& s) {
    std::string uri = "file:";
    std::error_code ec;
    for (unsigned char c : fs::absolute(s.path, ec).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    std::string reason;
    bool ok = rc == SQLITE_OK && Intact(db, rc, reason) && Load(s, db, rc, reason);
    sqlite3_close(db);
    return ok;
}

// Moves the file and its journals aside: a journal left behind would be replayed into the fresh file.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    aside = FileLinks::AsideName(path, ".corrupt-");
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(fs::symlink_status(path + suffix, ec))) fs::rename(path + suffix, aside + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return true;
}

// A symbolic link in place of the file (or a journal) would send our writes wherever it points: the
// link is moved aside, never followed, and a fresh file is started. False when it could not be moved.
bool SetLinksAside(const std::string& path) {
    std::error_code ec;
    if (FileLinks::IsLink(path)) {
        std::string aside = FileLinks::AsideName(path, ".link-");
        fs::rename(path, aside, ec);
        if (ec) {
            Log::Error("Settings database " + path + " is a symbolic link and cannot be moved aside (" +
                       ec.message() + "); settings are kept in memory until it is opened again");
            return false;
        }
        Log::Warning("Settings database " + path + " was a symbolic link; moved it to " + aside +
                     " without following it and started a fresh file");
    }
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        // A journal link is of no use to a fresh or real file either way: it is only dropped.
        if (FileLinks::IsLink(path + suffix)) {
            fs::remove(path + suffix, ec);
            Log::Warning("Settings journal " + path + suffix + " was a symbolic link; removed it");
        }
    }
    return true;
}

// Says once that writes wait; a later successful write says they go through again.
void ReportTrouble(Store& s, const std::string& reason) {
    if (s.troubleReported) return;
    s.troubleReported = true;
    Log::Error("Settings cannot be written to " + s.path + " now (" + reason +
               "); play goes on from memory and they are written as soon as the file allows");
}

bool Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool WriteKey(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    sqlite3_stmt* stmt = it == s.values.end() ? s.del : s.set;
    ResetOnExit reset{stmt};
    BindText(stmt, 1, key);
    if (it != s.values.end()) {
        const Value& v = it->second;
        sqlite3_bind_text(stmt, 2, kTypeNames[v.index()], -1, SQLITE_STATIC);
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_int64(stmt, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            // Every float is exactly a double, so REAL gives back the same float. SQLite has no NaN:
            // it is kept as NULL.
            if (std::isnan(*f))
                sqlite3_bind_null(stmt, 3);
            else
                sqlite3_bind_double(stmt, 3, double(*f));
        } else {
            BindText(stmt, 3, std::get<std::string>(v));
        }
    }
    return Step(stmt);
}

void BindAll(sqlite3_stmt* stmt, const SettingsStore::SqlRow& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = int(i) + 1;
        if (auto* n = std::get_if<std::int64_t>(&params[i]))
            sqlite3_bind_int64(stmt, index, *n);
        else if (auto* d = std::get_if<double>(&params[i]))
            sqlite3_bind_double(stmt, index, *d);
        else
            BindText(stmt, index, std::get<std::string>(params[i]));
    }
}

// The connection's statement for a recorded change; none (with an error line) when its text is wrong,
// and the change is dropped rather than holding back every write after it.
sqlite3_stmt* RecordStatement(Store& s, const std::string& sql) {
    if (auto it = s.recordStatements.find(sql); it != s.recordStatements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(s.db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Settings record statement failed (") + sqlite3_errmsg(s.db) + "); dropped");
        sqlite3_finalize(stmt);
        return nullptr;
    }
    s.recordStatements.emplace(sql, stmt);
    return stmt;
}

// Writes everything pending in one transaction (a single change needs none). What cannot be written
// stays pending for the next try.
bool Flush(Store& s) {
    if (!s.mayWrite) return false;
    if (s.batchDepth > 0) return true;
    if (s.pending.empty() && !s.pendingClear && s.records.empty()) return true;
    std::string reason;
    if (!s.db && OpenWriter(s, false, reason) != OpenResult::Ok) {
        ReportTrouble(s, reason);
        return false;
    }
    const bool batch = s.pendingClear || s.pending.size() + s.records.size() > 1;
    int rc = SQLITE_OK;
    bool ok = !batch || Exec(s.db, "BEGIN IMMEDIATE", rc, reason);
    if (ok && s.pendingClear) {
        ResetOnExit reset{s.delAll};
        ok = Step(s.delAll);
    }
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) ok = WriteKey(s, *it);
    for (auto it = s.records.begin(); ok && it != s.records.end();) {
        sqlite3_stmt* stmt = RecordStatement(s, it->first);
        if (!stmt) {
            it = s.records.erase(it);
            continue;
        }
        ResetOnExit reset{stmt};
        BindAll(stmt, it->second);
        ok = Step(stmt);
        ++it;
    }
    if (ok && batch) ok = Exec(s.db, "COMMIT", rc, reason);
    if (!ok) {
        rc = sqlite3_extended_errcode(s.db);
        reason = sqlite3_errmsg(s.db);
        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Locked or full: the connection is fine and is tried again. Anything else (the file made
        // read-only, an I/O error) gets a fresh connection on the next try.
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED && (rc & 0xff) != SQLITE_FULL)
            s.CloseDb();
        // While the lock stays taken, later tries do not wait for it at all.
        if (s.db && (rc & 0xff) == SQLITE_BUSY) sqlite3_busy_timeout(s.db, 0);
        ReportTrouble(s, reason);
        return false;
    }
    s.pending.clear();
    s.pendingClear = false;
    s.records.clear();
    if (s.troubleReported) {
        sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
        s.troubleReported = false;
        Log::Info("Settings are written to " + s.path + " again");
    }
    return true;
}

void CloseLocked(Store& s) {
    // A batch still open at close is written now rather than lost.
    s.batchDepth = 0;
    // The last chance for pending writes: closing is not in a frame, so it may wait for a lock a while.
    if (s.db) sqlite3_busy_timeout(s.db, 1000);
    if (s.open && s.mayWrite && !Flush(s)) {
        Log::Error("Settings store closes with " +
                   std::to_string(s.pending.size() + (s.pendingClear ? 1 : 0)) +
                   " change(s) that could not be written to " + s.path);
    }
    s.CloseDb();
    s.open = false;
    s.mayWrite = true;
    s.troubleReported = false;
    s.values.clear();
    s.pending.clear();
    s.pendingClear = false;
    s.records.clear();
    s.path.clear();
}

void OpenLocked(Store& s, const std::string& path) {
    CloseLocked(s);
    s.path = path;
    s.open = true;
    std::error_code ec;
    if (auto parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    if (!SetLinksAside(path)) {
        s.mayWrite = false;
        return;
    }
    const auto status = fs::symlink_status(path, ec);
    const bool existed = fs::exists(status);
    const bool empty = fs::is_regular_file(status) && fs::file_size(path, ec) == 0;

    std::string reason;
    int rc = SQLITE_OK;
    // A pipe or a device in its place is not opened at all (reading a pipe would wait for ever), nor is
    // a file far larger than saved settings ever are: every value is held in memory.
    const bool regular = !existed || fs::is_regular_file(status);
    const bool oversize = regular && existed && fs::file_size(path, ec) > SettingsStore::MaxFileBytes && !ec;
    OpenResult result = regular && !oversize ? OpenWriter(s, true, reason) : OpenResult::Bad;
    if (!regular) {
        reason = "not a regular file";
    } else if (oversize) {
        reason = "larger than " + std::to_string(SettingsStore::MaxFileBytes) + " bytes";
    } else if (result == OpenResult::Ok && !Load(s, s.db, rc, reason)) {
        s.CloseDb();
        result = Classify(rc);
    }
    if (result != OpenResult::Ok) {
        if ((regular && !oversize && LoadImmutable(s)) || !existed || empty) {
            // Read what could be read (or there was nothing to read): play goes on from memory and the
            // file is written when it allows.
            ReportTrouble(s, reason);
        } else if (result == OpenResult::Transient) {
            Log::Error("Settings database " + path + " cannot be used now (" + reason +
                       "); settings are kept in memory until it is opened again");
            s.mayWrite = false;
            return;
        } else {
            std::string aside, error;
            if (!MoveAside(path, aside, error)) {
                Log::Error("Settings database " + path + " cannot be opened (" + reason + ") nor moved to " +
                           aside + " (" + error + "); settings are kept in memory until it is opened again");
                s.mayWrite = false;
                return;
            }
            Log::Error("Settings database " + path + " cannot be opened (" + reason + "); moved it to " +
                       aside + " and started a fresh one");
            std::string again;
            if (OpenWriter(s, true, again) != OpenResult::Ok) {
                Log::Error("Settings database " + path + " cannot be created (" + again +
                           "); settings are kept in memory until it is opened again");
                s.mayWrite = false;
                return;
            }
        }
    }
    if (empty && s.values.empty())
        Log::Warning("Settings database " + path +
                     " was an empty file (0 bytes): no saved settings were in it");
    Flush(s);  // rows read in a recovered form are stored back clean
}

// The store opens its default file on first use.
void EnsureOpen(Store& s) {
    if (!s.open) OpenLocked(s, SettingsStore::DefaultPath());
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Compared by bits, so that -0 replaces 0 and NaN counts as unchanged.
    if (auto* fa = std::get_if<float>(&a))
        return std::memcmp(fa, std::get_if<float>(&b), sizeof(float)) == 0 ||
               (std::isnan(*fa) && std::isnan(std::get<float>(b)));
    return a == b;
}

void Put(const std::string& key, Value value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // The same value again is in the file already (unless it is still pending).
        if (SameValue(it->second, value) && !s.pendingClear && !s.pending.count(key)) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.pending.insert(key);
    Flush(s);
}

}  // namespace

void SettingsStore::Open(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    OpenLocked(s, path);
}

void SettingsStore::Close() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

std::string SettingsStore::DefaultPath() {
    return Application::persistentDataPath() + "/settings.db";
}

std::string SettingsStore::Path() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool SettingsStore::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    return s.values.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    // Deleted in the file even when memory has no such key: a row that could not be read is dropped too.
    s.values.erase(key);
    s.pending.insert(key);
    Flush(s);
}

void SettingsStore::AddTable(const std::string& schema) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.schemas.push_back(schema);
    if (!s.db) return;
    int rc = SQLITE_OK;
    std::string reason;
    if (!RunSchemas(s, {schema}, rc, reason)) ReportTrouble(s, reason);
}

void SettingsStore::Record(const std::string& sql, SqlRow params) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    s.records.emplace_back(sql, std::move(params));
    Flush(s);
}

std::vector<SettingsStore::SqlRow> SettingsStore::Query(const std::string& sql, const SqlRow& params) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    Flush(s);
    std::vector<SqlRow> rows;
    if (!s.db) return rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Settings query failed (") + sqlite3_errmsg(s.db) + ")");
        sqlite3_finalize(stmt);
        return rows;
    }
    BindAll(stmt, params);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    row.emplace_back(std::string(ColumnText(stmt, c)));
                    break;
                default:
                    row.emplace_back(std::int64_t{sqlite3_column_int64(stmt, c)});
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

SettingsStore::Batch::Batch() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ++s.batchDepth;
}

SettingsStore::Batch::~Batch() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.batchDepth > 0 && --s.batchDepth == 0 && s.open) Flush(s);
}

void SettingsStore::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpen(s);
    s.values.clear();
    s.pending.clear();
    s.pendingClear = true;
    Flush(s);
}

}  // namespace engine
