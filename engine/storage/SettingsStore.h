#pragma once
// Key-value settings store: every value is kept in memory (read at open) and every set is written
// through at once to one SQLite database file in the persistent data folder (it survives a crash of the
// program). A get whose key is absent, or holds a value of another type, gives the default.
// When the file cannot be written (read-only, disk full, locked by another process) play goes on from
// memory, a warning says so once, and the changes are written with the next write that can.
#include <string>

namespace engine {

class SettingsStore {
public:
    // Opens (or creates) the database at this path and reads it; closes any open one. A file that is
    // corrupt is moved aside (an error line says where) and a fresh one is created; a symbolic link in
    // its place is moved aside, not followed.
    static void Open(const std::string& path);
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
