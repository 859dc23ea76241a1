#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

enum class OpenResult { Ok, Transient, Bad };

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;

    void Finalize() {
        for (sqlite3_stmt** s : {&get, &set, &has, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }
    void CloseDb() {
        Finalize();
        sqlite3_close(db);
        db = nullptr;
    }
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

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_STATIC);
}

bool Exec(sqlite3* db, const char* sql, int& rc, std::string& reason) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    reason = sqlite3_errmsg(db);
    return false;
}

// Creates the table and the statements on an open connection.
bool Prepare(Store& s, int& rc, std::string& reason) {
    if (!Exec(s.db,
              "CREATE TABLE IF NOT EXISTS settings "
              "(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
              rc, reason))
        return false;
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&s.get, "SELECT type, value FROM settings WHERE key = ?1"},
        {&s.set,
         "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&s.has, "SELECT 1 FROM settings WHERE key = ?1"},
        {&s.del, "DELETE FROM settings WHERE key = ?1"},
        {&s.delAll, "DELETE FROM settings"},
    };
    for (auto [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(s.db);
            return false;
        }
    }
    return true;
}

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        // Passing troubles (locked, disk full, out of memory): the file may be fine, so it stays put.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return OpenResult::Transient;
        default:
            return OpenResult::Bad;
    }
}

OpenResult TryOpen(Store& s, const std::string& path, std::string& reason) {
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
        s.CloseDb();
        return Classify(rc);
    }
    sqlite3_busy_timeout(s.db, 5000);
    // Checked before anything is written, so that a file moved aside is kept as it was found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr);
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
        reason = sqlite3_errmsg(s.db);
    }
    sqlite3_finalize(check);
    // WAL: a committed set is in the file before Set returns, so a crash of the program loses
    // nothing; NORMAL skips the fsync per commit (only a power cut can drop the last sets).
    ok = ok && Prepare(s, rc, reason) && Exec(s.db, "PRAGMA journal_mode = WAL", rc, reason) &&
         Exec(s.db, "PRAGMA synchronous = NORMAL", rc, reason);
    if (ok) return OpenResult::Ok;
    s.CloseDb();
    return Classify(rc);
}

// Keeps the session going when no file can be used; the error line says so.
void OpenInMemory(Store& s) {
    std::string reason;
    int rc = sqlite3_open(":memory:", &s.db);
    if (rc != SQLITE_OK || !Prepare(s, rc, reason)) {
        s.CloseDb();
        Log::Error("Settings store cannot run even in memory: " + reason);
    }
}

std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its journals aside: a journal left behind would be replayed into the fresh file.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    aside = AsideName(path);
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

void OpenLocked(Store& s, const std::string& path) {
    s.CloseDb();
    s.path = path;
    std::error_code ec;
    if (auto parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    std::string reason;
    OpenResult result = TryOpen(s, path, reason);
    if (result == OpenResult::Ok) return;
    if (result == OpenResult::Transient) {
        Log::Error("Settings database " + path + " cannot be used now (" + reason +
                   "); settings are kept in memory until it is opened again");
        OpenInMemory(s);
        return;
    }
    std::string aside, error;
    if (!MoveAside(path, aside, error)) {
        Log::Error("Settings database " + path + " cannot be opened (" + reason + ") nor moved to " + aside +
                   " (" + error + "); settings are kept in memory until it is opened again");
        OpenInMemory(s);
        return;
    }
    Log::Error("Settings database " + path + " cannot be opened (" + reason + "); moved it to " + aside +
               " and started a fresh one");
    std::string again;
    if (TryOpen(s, path, again) != OpenResult::Ok) {
        Log::Error("Settings database " + path + " cannot be created (" + again +
                   "); settings are kept in memory until it is opened again");
        OpenInMemory(s);
    }
}

// The store opens its default file on first use.
bool EnsureOpen(Store& s) {
    if (!s.db) OpenLocked(s, SettingsStore::DefaultPath());
    return s.db != nullptr;
}

void ReportFailure(Store& s, const char* what, const std::string* key) {
    std::string subject = key ? std::string(what) + " '" + *key + "'" : what;
    Log::Error("Settings store cannot " + subject + " in " + s.path + ": " + sqlite3_errmsg(s.db));
}

// Runs the set statement with key and type bound and the value bound by the caller.
template <class BindValue>
void Put(const std::string& key, const char* type, BindValue bindValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return;
    ResetOnExit reset{s.set};
    BindText(s.set, 1, key);
    sqlite3_bind_text(s.set, 2, type, -1, SQLITE_STATIC);
    bindValue(s.set, 3);
    if (sqlite3_step(s.set) != SQLITE_DONE) ReportFailure(s, "store", &key);
}

// Looks the key up; when it holds this type, read(stmt, column) takes the value and says if it could.
template <class Read>
bool Fetch(const std::string& key, const char* type, Read read) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    ResetOnExit reset{s.get};
    BindText(s.get, 1, key);
    int rc = sqlite3_step(s.get);
    if (rc == SQLITE_ROW) {
        auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(s.get, 0));
        return stored && std::string_view(stored) == type && read(s.get, 1);
    }
    if (rc != SQLITE_DONE) ReportFailure(s, "read", &key);
    return false;
}

// Runs a statement that takes no value; the key is bound when given.
void Run(sqlite3_stmt* Store::*which, const std::string* key, const char* what) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return;
    sqlite3_stmt* stmt = s.*which;
    ResetOnExit reset{stmt};
    if (key) BindText(stmt, 1, *key);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) ReportFailure(s, what, key);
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
    s.CloseDb();
    s.path.clear();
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
    int out = defaultValue;
    Fetch(key, kInt, [&](sqlite3_stmt* st, int col) {
        if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return false;
        out = int(sqlite3_column_int64(st, col));
        return true;
    });
    return out;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Put(key, kInt, [&](sqlite3_stmt* st, int col) { sqlite3_bind_int64(st, col, value); });
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
    float out = defaultValue;
    Fetch(key, kFloat, [&](sqlite3_stmt* st, int col) {
        switch (sqlite3_column_type(st, col)) {
            case SQLITE_FLOAT:
                out = float(sqlite3_column_double(st, col));
                return true;
            case SQLITE_NULL:
                out = std::numeric_limits<float>::quiet_NaN();
                return true;
            default:
                return false;
        }
    });
    return out;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    // Every float is exactly a double, so REAL gives back the same float. SQLite has no NaN:
    // it is kept as NULL.
    Put(key, kFloat, [&](sqlite3_stmt* st, int col) {
        if (std::isnan(value))
            sqlite3_bind_null(st, col);
        else
            sqlite3_bind_double(st, col, double(value));
    });
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::string out = defaultValue;
    Fetch(key, kString, [&](sqlite3_stmt* st, int col) {
        if (sqlite3_column_type(st, col) != SQLITE_TEXT) return false;
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        out.assign(text ? text : "", size_t(sqlite3_column_bytes(st, col)));
        return true;
    });
    return out;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, kString, [&](sqlite3_stmt* st, int col) { BindText(st, col, value); });
}

bool SettingsStore::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!EnsureOpen(s)) return false;
    ResetOnExit reset{s.has};
    BindText(s.has, 1, key);
    int rc = sqlite3_step(s.has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure(s, "look up", &key);
    return rc == SQLITE_ROW;
}

void SettingsStore::DeleteKey(const std::string& key) {
    Run(&Store::del, &key, "delete");
}

void SettingsStore::DeleteAll() {
    Run(&Store::delAll, nullptr, "delete all settings");
}

}  // namespace engine
