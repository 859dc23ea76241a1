// Settings store calls against an in-memory map: gets are answered from memory, sets are written
// through to the SQLite file. Also a set while another connection holds the write lock (it must not
// stall a frame), the open, which reads every value, and a coin payment: the balance and its ledger row
// in one transaction (WAL, synchronous = NORMAL, as every durable write).
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerProgress.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

constexpr int kKeys = 16;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Level_Difficulty_" + std::to_string(i) + "_progress");
    return keys;
}

const std::string kText = "{\"skin\":\"neon\",\"unlocked\":[0,1,2,3]}";
// SQLite skips rewriting a row that is unchanged, so sets alternate between two texts.
const std::string kOtherText = "{\"skin\":\"wood\",\"unlocked\":[0,1,2,4]}";

// A store of realistic size in a fresh file per benchmark.
class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        dir = fs::temp_directory_path() / ("ballsort-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        SettingsStore::Open((dir / "settings.db").string());
        for (int i = 0; i < 200; ++i) SettingsStore::SetInt("filler_" + std::to_string(i), i);
        for (const auto& k : keys) {
            SettingsStore::SetInt(k + "_i", 1);
            SettingsStore::SetString(k + "_s", kText);
        }
    }
    void TearDown(const benchmark::State&) override {
        SettingsStore::Close();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::vector<std::string> keys = Keys();
};

BENCHMARK_F(StoreFixture, SettingsGetInt)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_i");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::GetInt(ks[i++ % kKeys]));
}

BENCHMARK_F(StoreFixture, SettingsSetInt)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_i");
    int i = 0;
    for (auto _ : state) {
        SettingsStore::SetInt(ks[size_t(i) % kKeys], i);
        ++i;
    }
}

BENCHMARK_F(StoreFixture, SettingsGetString)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_s");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::GetString(ks[i++ % kKeys]));
}

BENCHMARK_F(StoreFixture, SettingsSetString)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_s");
    size_t i = 0;
    for (auto _ : state) {
        SettingsStore::SetString(ks[i % kKeys], (i / kKeys) % 2 ? kText : kOtherText);
        ++i;
    }
}

// What a set costs while another connection holds the write lock: it waits the short lock timeout and
// leaves the change pending in memory.
BENCHMARK_F(StoreFixture, SettingsSetIntWhileLocked)(benchmark::State& state) {
    sqlite3* other = nullptr;
    sqlite3_open_v2((dir / "settings.db").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("could not take the lock");
        sqlite3_close(other);
        return;
    }
    int i = 0;
    for (auto _ : state) SettingsStore::SetInt(keys[size_t(i) % kKeys] + "_i", ++i);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// One coin payment as the rules make it: the balance set and its ledger row (with the fold of the entry
// that falls out of the recent ones) in one transaction. The ledger starts full, as after a long play.
BENCHMARK_F(StoreFixture, CoinPaymentWithLedgerRow)(benchmark::State& state) {
    using Zest::Ledger;
    for (int i = 0; i < Ledger::RECENT + 10; ++i)
        Zest::PlayerProgress::ChangeBalance(Ledger::Balance::Coins, 20, Ledger::Reason::Level);
    int i = 0;
    for (auto _ : state) {
        // Paid and spent in turn, so the balance stays put.
        Zest::PlayerProgress::ChangeBalance(Ledger::Balance::Coins, i++ % 2 ? -20 : 20,
                                            Ledger::Reason::Level);
    }
    if (Ledger::Total(Ledger::Balance::Coins) != Zest::PlayerProgress::Gem())
        state.SkipWithError("the ledger does not match the balance");
}

// Opening reads the whole file (216 values) into memory.
BENCHMARK_F(StoreFixture, SettingsOpen)(benchmark::State& state) {
    const std::string path = (dir / "settings.db").string();
    for (auto _ : state) {
        SettingsStore::Open(path);
        benchmark::DoNotOptimize(SettingsStore::HasKey("filler_0"));
    }
}

// The baseline: the same calls on a map in memory, with nothing written anywhere.
using Value = std::variant<int, float, std::string>;

class MapFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        map.clear();
        for (int i = 0; i < 200; ++i) map["filler_" + std::to_string(i)] = i;
        for (const auto& k : keys) {
            map[k + "_i"] = 1;
            map[k + "_s"] = kText;
        }
    }
    int GetInt(const std::string& key) {
        auto it = map.find(key);
        if (it == map.end()) return 0;
        auto* v = std::get_if<int>(&it->second);
        return v ? *v : 0;
    }
    std::string GetString(const std::string& key) {
        auto it = map.find(key);
        if (it == map.end()) return "";
        auto* v = std::get_if<std::string>(&it->second);
        return v ? *v : "";
    }
    std::unordered_map<std::string, Value> map;
    std::vector<std::string> keys = Keys();
};

BENCHMARK_F(MapFixture, MapGetInt)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_i");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(GetInt(ks[i++ % kKeys]));
}

BENCHMARK_F(MapFixture, MapSetInt)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_i");
    int i = 0;
    for (auto _ : state) {
        map[ks[size_t(i) % kKeys]] = i;
        ++i;
    }
    benchmark::DoNotOptimize(map);
}

BENCHMARK_F(MapFixture, MapGetString)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_s");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(GetString(ks[i++ % kKeys]));
}

BENCHMARK_F(MapFixture, MapSetString)(benchmark::State& state) {
    std::vector<std::string> ks;
    for (const auto& k : keys) ks.push_back(k + "_s");
    size_t i = 0;
    for (auto _ : state) {
        map[ks[i % kKeys]] = (i / kKeys) % 2 ? kText : kOtherText;
        ++i;
    }
    benchmark::DoNotOptimize(map);
}

}  // namespace

BENCHMARK_MAIN();
