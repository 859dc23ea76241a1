#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "progress/PlayerProgress.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppRunFolder;
using Zest::PlayerProgress;

// A file that cannot be opened gives an empty text, so a search in it fails the check in the
// ordinary way.
std::string TextOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path LogOf(const AppRunFolder& run) {
    return run.data() / "logs" / "ballsort.log";
}

struct StopCase {
    int signal;
    const char* name;
};
const StopCase kStops[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

TEST(AppStop, AStopSignalEndsALongHeadlessRunAfterItsFrameWithEverythingStored) {
    engine::Log::SetEchoToStderr(false);
    for (const auto& stop : kStops) {
        SCOPED_TRACE(stop.name);
        AppRunFolder run("stop");
        run.SaveInt(PlayerProgress::LevelKey, 24);
        run.SaveInt(PlayerProgress::GemKey, 1234);
        int frames = 0;
        // The frame limit is far beyond what the test waits for, so in practice only the signal
        // can end the run.
        const int code = run.Run({"--headless", "--frames", "100000000"}, [&frames, signal = stop.signal] {
            engine::Engine::Current().AddSystem(engine::Phase::Tweens, [&frames, signal] {
                // The equality makes this fire once, at frame 120. raise delivers the signal to
                // this very process, so without the run's own handler the whole test program would
                // die here.
                if (++frames == 120) raise(signal);
            });
        });
        EXPECT_EQ(code, 0);
        // The frame the signal came in, and the next one that notices it.
        EXPECT_LE(frames, 121);
        EXPECT_NE(TextOf(LogOf(run)).find(std::string("[info] Stopped on ") + stop.name), std::string::npos);
        EXPECT_EQ(run.SavedInt(PlayerProgress::LevelKey, -1), 24);
        EXPECT_EQ(run.SavedInt(PlayerProgress::GemKey, -1), 1234);
        // The run gives the signal back its usual handling.
        struct sigaction now {};
        // With a null new action the call changes nothing and only reports the current handling.
        sigaction(stop.signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

// Starts the program in a child process with this command line, its output into a file of the folder.
pid_t Start(const std::vector<std::string>& command, const AppRunFolder& run,
            const char* output = "out.txt") {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const std::string out = (run / output).string();
    if (FILE* f = std::freopen(out.c_str(), "w", stderr)) (void)f;
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Waits (bounded) until the program has started logging: its stop handling is in place by then. The
// program is another process on the wall clock, so the wait is one too.
bool WaitForLog(const AppRunFolder& run, pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        std::error_code ec;
        // On an error file_size returns the largest value of its type, which is also above zero,
        // so ec has to be checked as well.
        if (fs::file_size(LogOf(run), ec) > 0 && !ec) return true;
        // A child that has already ended will never log, so the wait stops here instead of lasting
        // the full two minutes.
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The program's process among this user's, found by its data folder on the command line.
pid_t FindProgram(const AppRunFolder& run) {
    const std::string dataDir = run.data().string();
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit names in /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::vector<std::string> args;
        // The arguments in cmdline are separated by zero bytes, not blanks, so paths with blanks
        // stay whole.
        for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
        // The xvfb-run process carries the same data folder among its arguments; comparing the
        // first argument with the executable keeps it from being taken for the game. A process
        // that has just ended gives no arguments and is passed over.
        if (args.empty() || args[0] != BALLSORT_EXE) continue;
        for (const auto& arg : args)
            if (arg == dataDir) return pid_t(std::stol(name));
    }
    return -1;
}

int ExitCodeAfter(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A death by signal is reported as the shell does, for example 128 + 15 = 143 for SIGTERM, so
    // it cannot be mistaken for exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(AppStop, TheProgramStopsCleanlyOnAStopSignalHeadless) {
    for (const auto& stop : kStops) {
        SCOPED_TRACE(stop.name);
        AppRunFolder run("stop-exe");
        run.SaveInt(PlayerProgress::LevelKey, 24);
        const pid_t pid = Start(
            {BALLSORT_EXE, "--headless", "--frames", "100000000", "--data-dir", run.data().string()}, run);
        ASSERT_GT(pid, 0);
        // A signal sent before the handler is in place would kill the program by default, and the
        // test would fail for the wrong reason.
        if (!WaitForLog(run, pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "the program did not start: " << TextOf(run / "out.txt");
        }
        ASSERT_EQ(kill(pid, stop.signal), 0);
        EXPECT_EQ(ExitCodeAfter(pid), 0) << TextOf(run / "out.txt");
        EXPECT_NE(TextOf(LogOf(run)).find(std::string("[info] Stopped on ") + stop.name), std::string::npos);
        EXPECT_EQ(run.SavedInt(PlayerProgress::LevelKey, -1), 24);
    }
}

// Names and sizes of everything under a folder.
std::vector<std::pair<std::string, std::uintmax_t>> Listing(const fs::path& folder) {
    std::vector<std::pair<std::string, std::uintmax_t>> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        out.emplace_back(entry.path().string(), entry.is_regular_file() ? entry.file_size() : 0);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AppSecondCopy, ASecondRunOnTheSameFolderSaysSoWritesNothingAndTheNextRunStartsAgain) {
    engine::Log::SetEchoToStderr(false);
    AppRunFolder run("second");
    run.SaveInt(PlayerProgress::LevelKey, 7);
    {
        engine::DataFolderLock first;
        ASSERT_EQ(first.Acquire(run.data().string()), engine::DataFolderLock::Result::Held);
        const auto before = Listing(run.data());
        testing::internal::CaptureStderr();
        EXPECT_EQ(run.Run({"--headless", "--frames", "30"}), app::App::AlreadyRunningExitCode);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, std::string("ballsort: The game is already running with that data folder. (") +
                            run.data().string() + ")\n");
        EXPECT_EQ(Listing(run.data()), before);
    }
    // A run holds the folder only while it runs: runs one after another in one process each get it.
    EXPECT_EQ(run.Run({"--headless", "--frames", "5"}), 0);
    EXPECT_EQ(run.Run({"--headless", "--frames", "5"}), 0);
    EXPECT_EQ(run.SavedInt(PlayerProgress::LevelKey, -1), 7);
    // Another folder is not held by this one.
    AppRunFolder other("second-other");
    engine::DataFolderLock first;
    ASSERT_EQ(first.Acquire(run.data().string()), engine::DataFolderLock::Result::Held);
    EXPECT_EQ(other.Run({"--headless", "--frames", "5"}), 0);
}

TEST(AppSecondCopy, ARunningProgramKeepsASecondOutAndAKilledOneLeavesTheFolderFree) {
    AppRunFolder run("second-exe");
    const pid_t first =
        Start({BALLSORT_EXE, "--headless", "--frames", "100000000", "--data-dir", run.data().string()}, run);
    ASSERT_GT(first, 0);
    if (!WaitForLog(run, first)) {
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
        FAIL() << "the program did not start: " << TextOf(run / "out.txt");
    }
    const pid_t second = Start(
        {BALLSORT_EXE, "--headless", "--frames", "5", "--data-dir", run.data().string()}, run, "second.txt");
    EXPECT_EQ(ExitCodeAfter(second), 3);
    EXPECT_NE(TextOf(run / "second.txt").find("The game is already running with that data folder."),
              std::string::npos);
    // A killed copy leaves no stale lock behind.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    engine::Log::SetEchoToStderr(false);
    EXPECT_EQ(run.Run({"--headless", "--frames", "5"}), 0);
}

TEST(AppStop, TheProgramStopsCleanlyOnAStopSignalInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The display libraries keep a few allocations to the end: leak checks belong to the headless tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The leak setting is appended, so options already given stay in force.
    const std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
    AppRunFolder run("stop-window");
    // The child inherits the environment at the fork, so the variable needs to be set only around
    // Start.
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    const pid_t pid = Start(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x1600x24", BALLSORT_EXE, "--data-dir", run.data().string()},
        run);
    if (asan)
        setenv("ASAN_OPTIONS", asan, 1);
    else
        unsetenv("ASAN_OPTIONS");
    ASSERT_GT(pid, 0);
    const bool started = WaitForLog(run, pid);
    const pid_t program = started ? FindProgram(run) : -1;
    if (program <= 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        FAIL() << "the program did not start in the window: " << TextOf(run / "out.txt");
    }
    // The signal goes to the game itself, not to xvfb-run, whose id is still the one to wait for.
    ASSERT_EQ(kill(program, SIGTERM), 0);
    // xvfb-run ends with the program's exit code.
    EXPECT_EQ(ExitCodeAfter(pid), 0) << TextOf(run / "out.txt");
    EXPECT_NE(TextOf(LogOf(run)).find("[info] Stopped on SIGTERM"), std::string::npos);
}

}  // namespace
