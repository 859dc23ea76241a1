#pragma once
// Key-value settings store: every value is kept in memory (read at open) and every set is written
// through at once to one SQLite database file in the persistent data folder (it survives a crash of the
// program). A get whose key is absent, or holds a value of another type, gives the default.
// When the file cannot be written (read-only, disk full, locked by another process) play goes on from
// memory, a warning says so once, and the changes are written with the next write that can.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // Opens (or creates) the database at this path and reads it; closes any open one. A file that is
    // corrupt is moved aside (an error line says where) and a fresh one is created; a symbolic link in
    // its place is moved aside, not followed. So is a file over MaxFileBytes (every value is held in
    // memory; saved settings take a few kilobytes).
    static void Open(const std::string& path);
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{64} << 20;
    // Writes what is pending and closes the database; the next access opens the default file again.
    static void Close();
    // The default file: Application::persistentDataPath() + "/settings.db".
    static std::string DefaultPath();
    // The file in use; empty before the first use and after Close.
    static std::string Path();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // A value bound to a parameter of a recorded statement or a query, or read from a column (NULL reads
    // as 0).
    using SqlValue = std::variant<std::int64_t, double, std::string>;
    using SqlRow = std::vector<SqlValue>;

    // A table of the caller's own in the same file, beside the values (a record that must change together
    // with them). `schema` (statements that create it when missing, and may fill it from the values) runs
    // now when the file is open for writing, and each time it is opened for writing again.
    static void AddTable(const std::string& schema);
    // A change to such a table: written in the same transaction as the sets and deletes pending with it
    // (those of the same batch), in the order recorded; it waits with them while the file cannot be
    // written. The statement's text is fixed by the caller; only `params` carry data.
    static void Record(const std::string& sql, SqlRow params);
    // Reads from the file once everything pending is written; what could not be written is not in the
    // answer, and a file that cannot be opened answers no rows.
    static std::vector<SqlRow> Query(const std::string& sql, const SqlRow& params = {});

    // Makes the sets and deletes of its lifetime one change of the file: they are answered from memory at
    // once and written together, in one transaction, when the outermost batch ends (a crash before that
    // leaves none of them in the file, a crash after leaves all of them).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
