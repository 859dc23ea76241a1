// A win is stored the moment it happens: a run that ends on the win screen (killed, or closed by the
// player) gets the level's bookkeeping done once at the next start, and never a second time.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "flow/PendingWin.h"
#include "game/LevelController.h"
#include "progress/PlayerProgress.h"
#include "screens/GameScene.h"
#include "support/TempDataFolder.h"
#include "tests/app/screens/GameScreensWorld.h"
#include "zest/ZestGameConfig.h"

extern char** environ;

namespace apptest {
namespace {

using screenstest::GameWorld;
using Zest::PendingWin;
using Zest::PlayerProgress;

constexpr int Reward = Zest::ZestGameConfig::RewardsPerLevel;

struct Progress {
    int level, gem, trackChest, trackUnlock;
    std::vector<int> stars;
    bool pending;
    friend bool operator==(const Progress&, const Progress&) = default;
};
std::ostream& operator<<(std::ostream& os, const Progress& p) {
    os << "level " << p.level << ", gem " << p.gem << ", counters " << p.trackChest << "/" << p.trackUnlock
       << ", stars [";
    for (int s : p.stars) os << s << " ";
    return os << "], pending " << p.pending;
}
Progress Now() {
    return {PlayerProgress::Level(),
            PlayerProgress::Gem(),
            PlayerProgress::TrackLevelShowChestTreasure(),
            PlayerProgress::TrackLevelShowUnlockShopItem(),
            PlayerProgress::LevelStars(),
            engine::SettingsStore::HasKey(PendingWin::KEY)};
}

void Preset() {
    PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Coins, 50, Zest::Ledger::Reason::Adjust);
    PlayerProgress::SetLevelStars({3, 2});
}

TEST(StoredWin, ARunEndingOnTheWinScreenIsPaidOnceAtTheNextStart) {
    GameWorld w(2, true, 540, 1170, Preset);
    w.Win();
    const int stars = w.board.levelController->LevelStars;
    ASSERT_TRUE(w.win->IsShown());
    // Nothing paid yet, but the win is on record.
    EXPECT_EQ(Now(), (Progress{2, 50, 0, 0, {3, 2}, true}));

    const Progress paid{3, 50 + Reward, 1, 1, {3, 2, stars}, false};
    w.Relaunch();
    EXPECT_EQ(Now(), paid);
    EXPECT_EQ(w.screens.gameScene->txtGem->text, std::to_string(50 + Reward));
    EXPECT_EQ(w.screens.gameScene->txtCurrentLevel->text, "4");
    EXPECT_EQ(w.board.levelController->LevelData().has_value(), true);
    w.Relaunch();
    EXPECT_EQ(Now(), paid);
}

// Every way out of the win that does its own bookkeeping (or none) leaves nothing for the next start.
TEST(StoredWin, NothingIsLeftPendingByTheWaysOutOfTheWin) {
    struct Case {
        const char* name;
        void (*leave)(GameWorld&);
        Progress after;  // after leaving and after a restart
    };
    const Case cases[] = {
        {"NextLevel", [](GameWorld& w) { w.game->NextLevel(); }, {3, 50 + Reward, 1, 1, {3, 2, -1}, false}},
        {"Retry", [](GameWorld& w) { w.game->ReplayLevel(); }, {2, 50, 0, 0, {3, 2}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w(2, true, 540, 1170, Preset);
        w.Win();
        Progress after = c.after;
        if (after.stars.size() == 3) after.stars[2] = w.board.levelController->LevelStars;
        c.leave(w);
        w.world.RunSeconds(10);
        EXPECT_EQ(Now(), after);
        w.Relaunch();
        EXPECT_EQ(Now(), after);
    }
}

TEST(StoredWin, ARecordThatDoesNotMatchTheStoredLevelIsDroppedWithAWarning) {
    struct Case {
        const char* name;
        std::string record;
    };
    for (const Case& c : {Case{"OtherLevel", R"({"Level":1,"Stars":3})"}, Case{"Damaged", "[1,"},
                          Case{"NoStars", R"({"Level":2})"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        GameWorld w(2, true, 540, 1170, [&] {
            Preset();
            engine::SettingsStore::SetString(PendingWin::KEY, c.record);
        });
        EXPECT_EQ(Now(), (Progress{2, 50, 0, 0, {3, 2}, false}));
        EXPECT_FALSE(log.Lines(engine::LogChannel::Warning).empty());
    }
}

// The win screen's unlock offer leaves the counter at -1 for the next level move to bring to 0; a win
// completed at the start does the same.
TEST(StoredWin, AnOfferMadeOnTheWinScreenCountsAsForTheLevelMove) {
    GameWorld w(2, true, 540, 1170, Preset);
    w.Win();
    PlayerProgress::SetTrackLevelShowUnlockShopItem(-1);
    w.Relaunch();
    EXPECT_EQ(PlayerProgress::TrackLevelShowUnlockShopItem(), 0);
    EXPECT_EQ(PlayerProgress::Level(), 3);
}

// The real program, killed on the win screen.
class KilledRun {
public:
    KilledRun() : folder_("killed-win") { std::filesystem::create_directories(data()); }

    std::filesystem::path data() const { return folder_ / "data"; }

    // The stored value as text (none when absent), read beside a running program.
    std::optional<std::string> Stored(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<std::string> value;
        const std::string path = (data() / "settings.db").string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW)
                    value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }
    int StoredInt(const std::string& key) const { return std::stoi(Stored(key).value_or("0")); }

    pid_t Start(std::vector<std::string> args) const {
        args.insert(args.begin(), BALLSORT_EXE);
        for (const char* a : {"--headless", "--data-dir"}) args.push_back(a);
        args.push_back(data().string());
        args.push_back("--resources");
        args.push_back(std::string(BALLSORT_SOURCE_DIR) + "/resources");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (folder_ / "out.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    // A normal run of a few frames: it starts, completes what is pending and shows the level.
    int RunBriefly() const { return Wait(Start({"--frames", "200"})); }

private:
    testsupport::TempDataFolder folder_;
};

TEST(StoredWin, TheRealProgramKilledOnTheWinScreenIsPaidOnceOnRestart) {
    // The kill must land between the win and the win screen's hand-back; a run that got past it (a very
    // slow poll) is tried again on a fresh folder. The program is another process on the wall clock, so
    // the watch for the stored win is one too.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        KilledRun run;
        const pid_t pid = run.Start({"--autoplay", "3"});
        ASSERT_GT(pid, 0);
        bool seen = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!seen && std::chrono::steady_clock::now() < until) {
            seen = run.Stored(PendingWin::KEY).has_value();
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        kill(pid, SIGKILL);
        const int status = KilledRun::Wait(pid);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        if (!run.Stored(PendingWin::KEY) || run.StoredInt("GAME_LEVEL") != 0) continue;
        // Killed on the first win screen: nothing of the level move was stored.
        EXPECT_EQ(run.StoredInt("GAME_GEM"), 0);
        EXPECT_FALSE(run.Stored("GAME_STARS").has_value() && run.Stored("GAME_STARS") != "[]");

        ASSERT_EQ(run.RunBriefly(), 0);
        const std::string stars = run.Stored("GAME_STARS").value_or("");
        EXPECT_TRUE(stars == "[2]" || stars == "[3]") << stars;
        const auto check = [&] {
            EXPECT_EQ(run.StoredInt("GAME_LEVEL"), 1);
            EXPECT_EQ(run.StoredInt("GAME_GEM"), Reward);
            EXPECT_EQ(run.StoredInt("GAME_TRACK_LEVEL_SHOW_CHEST_TREASURE"), 1);
            EXPECT_EQ(run.StoredInt("GAME_TRACK_LEVELS_PLAYED_TO_SHOW_UNLOCK_SHOP_ITEM"), 1);
            EXPECT_EQ(run.Stored("GAME_STARS").value_or(""), stars);
            EXPECT_FALSE(run.Stored(PendingWin::KEY).has_value());
        };
        check();
        ASSERT_EQ(run.RunBriefly(), 0);
        check();
        return;
    }
    FAIL() << "no run was killed on the win screen";
}

}  // namespace
}  // namespace apptest
