#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {

constexpr const char* kChildFlag = "BALLSORT_WINDOW_TEST_CHILD";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void RunOnVirtualDisplay(const std::string& testName, const std::function<void()>& body) {
    if (std::getenv(kChildFlag)) {
        body();
        return;
    }
    if (!OnPath("xvfb-run")) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no xvfb-run";
        body();
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=" + testName;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv(kChildFlag, "1", 1);
        // Under the sanitizers, D-Bus and the GL driver SDL loads for a window keep a few allocations
        // to the end; they are not ours, and the headless tests check our code for leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1080x1440x24", self.c_str(), filter.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << testName << " failed on the virtual display (see its output above)";
}

}  // namespace testsupport
