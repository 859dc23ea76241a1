#pragma once
// Key-value settings store on SQLite: one database file in the persistent data folder.
// Every set is written at once (it survives a crash of the program). A get whose key is absent,
// or holds a value of another type, gives the default.
#include <string>

namespace engine {

class SettingsStore {
public:
    // Opens (or creates) the database at this path; closes any open one. A file that cannot be opened
    // or is corrupt is moved aside (an error line says where) and a fresh one is created.
    static void Open(const std::string& path);
    // Closes the database; the next access opens the default file again.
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
};

}  // namespace engine
