#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
        SettingsStore::Open(dbPath);
    }
    void TearDown() override {
        SettingsStore::Close();
        engine::Application::SetPersistentDataPath("");
    }
    void Reopen() {
        SettingsStore::Close();
        SettingsStore::Open(dbPath);
    }

    const testsupport::TempDataFolder temp{"settings"};
    const fs::path dir = temp.path();
    const std::string dbPath = (dir / "settings.db").string();
};

TEST_F(SettingsStoreTest, ValuesRoundTripThroughTheFile) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const std::string texts[] = {"", "plain", "Grüße 🎈", std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};

    for (size_t i = 0; i < std::size(ints); ++i) SettingsStore::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        SettingsStore::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i) SettingsStore::SetString("s" + std::to_string(i), texts[i]);
    SettingsStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();

    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(SettingsStore::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = SettingsStore::GetFloat("f" + std::to_string(i), 7.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(SettingsStore::GetString("s" + std::to_string(i), "default"), texts[i]) << i;
    EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("nan", 7.0f)));
}

TEST_F(SettingsStoreTest, AbsentKeyOrAnotherTypeGivesTheDefault) {
    SettingsStore::SetInt("int", 5);
    SettingsStore::SetFloat("float", 2.5f);
    SettingsStore::SetString("text", "12");
    for (const char* key : {"absent", "int", "float", "text"}) {
        SCOPED_TRACE(key);
        std::string k = key;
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
    EXPECT_EQ(SettingsStore::GetInt("a", 9), 9);
    EXPECT_TRUE(SettingsStore::HasKey("b"));

    SettingsStore::DeleteAll();
    Reopen();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    EXPECT_FALSE(SettingsStore::HasKey("c"));
    SettingsStore::SetInt("a", 2);  // still usable after clearing
    EXPECT_EQ(SettingsStore::GetInt("a"), 2);
}

TEST_F(SettingsStoreTest, KeysAndValuesWithSqlAreStoredLiterally) {
    const std::string keys[] = {
        "'; DROP TABLE settings; --", "x' OR '1'='1", "a\"b", "?1", "%_*", "key with spaces"};
    for (size_t i = 0; i < std::size(keys); ++i)
        SettingsStore::SetString(keys[i], keys[i] + "#" + std::to_string(i));
    Reopen();
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(SettingsStore::GetString(keys[i]), keys[i] + "#" + std::to_string(i));
    EXPECT_FALSE(SettingsStore::HasKey("x"));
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
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                SettingsStore::SetInt(key, i * t);
                if (SettingsStore::GetInt(key, -1) != i * t) SettingsStore::SetString("mismatch", key);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_FALSE(SettingsStore::HasKey("mismatch"));
    for (int t = 0; t < 4; ++t) EXPECT_EQ(SettingsStore::GetInt("t" + std::to_string(t) + "-99", -1), 99 * t);
}

struct BadFile {
    const char* name;
    void (*make)(const fs::path& db);
};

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
};

TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideAndLaterSetsPersist) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        SettingsStore::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        bad.make(dbPath);
        const bool isFolder = fs::is_directory(dbPath);
        const std::string before = isFolder ? "" : ReadFile(dbPath);

        engine::LogCapture log;
        SettingsStore::Open(dbPath);
        auto aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        auto errors = log.Lines(engine::LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(dbPath), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        if (!isFolder) {
            EXPECT_TRUE(ReadFile(aside[0]) == before);  // kept for inspection, untouched
        }

        SettingsStore::SetInt("coins", 42);
        SettingsStore::SetString("skin", "neon");
        Reopen();
        EXPECT_EQ(SettingsStore::GetInt("coins"), 42);
        EXPECT_EQ(SettingsStore::GetString("skin"), "neon");
        EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 1u);
    }
}

TEST_F(SettingsStoreTest, NoUsableLocationStillWorksForTheSession) {
    WriteFile(dir / "file", "not a folder");
    const std::string impossible = (dir / "file" / "settings.db").string();
    engine::LogCapture log;
    SettingsStore::Open(impossible);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, impossible));
    SettingsStore::SetInt("coins", 5);
    EXPECT_EQ(SettingsStore::GetInt("coins"), 5);
}

}  // namespace
