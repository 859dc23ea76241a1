#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "support/TempDataFolder.h"
#include "tests/engine/platform/ScopedAppInfo.h"
#include "tests/engine/platform/ScopedEnv.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::SystemInfo;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Runs after a failed test as well, so a later test doesn't inherit a path into a temporary
    // folder that is gone. An empty path drops the override, as the first test shows.
    void TearDown() override {
        Application::SetPersistentDataPath("");
        SystemInfo::SetMachineIdFiles({"/etc/machine-id", "/var/lib/dbus/machine-id"});
    }
    const testsupport::TempDataFolder temp{"application"};
    const fs::path dir = temp.path();
};

TEST_F(ApplicationTest, DataPathFollowsXdgAndCanBeOverridden) {
    const std::string home = (dir / "home").string(), xdg = (dir / "xdg").string();
    const std::string product = "/Test Studio/Test Game";
    struct Case {
        const char* xdg;
        std::string expected;
    } cases[] = {
        {xdg.c_str(), xdg + product},
        {nullptr, home + "/.local/share" + product},
        {"", home + "/.local/share" + product},
        {"relative/data", home + "/.local/share" + product},  // XDG says to ignore a relative one
    };
    ScopedAppInfo info({.name = "Test Game", .company = "Test Studio"});
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }

    const std::string chosen = (dir / "chosen" / "data").string();
    Application::SetPersistentDataPath(chosen);
    EXPECT_EQ(Application::persistentDataPath(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    Application::SetPersistentDataPath("");
    // The loop's variable ended with its scope, so the XDG folder has to be set again before the
    // default path is checked.
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    EXPECT_EQ(Application::persistentDataPath(), xdg + product);
}

TEST_F(ApplicationTest, NamesComeFromTheProgramElseNeutralDefaults) {
    const std::string xdg = (dir / "xdg").string();
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    struct Case {
        const char* name;
        engine::AppInfo given;
        engine::AppInfo expected;
        std::string dataPath;
    } cases[] = {
        {"NothingGiven", {}, {.name = "Game", .version = "0.0.0", .resourcesFolder = "resources"}, "/Game"},
        {"Everything",
         {"Test Game", "Test Studio", "org.example.test", "2.5.1", "TEST_RESOURCES", "assets"},
         {"Test Game", "Test Studio", "org.example.test", "2.5.1", "TEST_RESOURCES", "assets"},
         "/Test Studio/Test Game"},
        {"NoCompany",
         {.name = "Test Game", .version = "3"},
         {.name = "Test Game", .version = "3", .resourcesFolder = "resources"},
         "/Test Game"},
        {"OtherPlatform",
         {.platform = engine::RuntimePlatform::IPhonePlayer},
         {.name = "Game",
          .version = "0.0.0",
          .resourcesFolder = "resources",
          .platform = engine::RuntimePlatform::IPhonePlayer},
         "/Game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAppInfo info(c.given);
        const engine::AppInfo got = Application::info();
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.company, c.expected.company);
        EXPECT_EQ(got.identifier, c.expected.identifier);
        EXPECT_EQ(got.version, c.expected.version);
        EXPECT_EQ(got.resourcesVariable, c.expected.resourcesVariable);
        EXPECT_EQ(got.resourcesFolder, c.expected.resourcesFolder);
        EXPECT_EQ(Application::productName(), c.expected.name);
        EXPECT_EQ(Application::companyName(), c.expected.company);
        EXPECT_EQ(Application::identifier(), c.expected.identifier);
        EXPECT_EQ(Application::version(), c.expected.version);
        EXPECT_EQ(Application::platform(), c.expected.platform);
        EXPECT_EQ(Application::persistentDataPath(), xdg + c.dataPath);
    }
}

// regex_match tests the whole string, so an id is exactly 36 characters: 32 lowercase hex digits
// in groups of 8, 4, 4, 4 and 12, plus four dashes.
const std::regex kIdShape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

TEST_F(ApplicationTest, DeviceIdComesFromTheMachineIdWithoutRevealingIt) {
    // The file is written before the list is set, and setting the list drops the cached id, so the
    // next call reads the new content. The first path doesn't exist, so the lookup has to move on
    // to the second.
    auto idFor = [&](const std::string& machineId) {
        fs::path file = dir / "machine-id";
        std::ofstream(file) << machineId << "\n";
        SystemInfo::SetMachineIdFiles({(dir / "missing").string(), file.string()});
        return SystemInfo::deviceUniqueIdentifier();
    };
    const std::string machineA = "3d1219c7c4c5404aaa1f6d2a48adfda4",
                      machineB = "0123456789abcdef0123456789abcdef";
    std::string a = idFor(machineA);
    EXPECT_TRUE(std::regex_match(a, kIdShape)) << a;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), a);
    EXPECT_EQ(idFor(machineA), a);
    EXPECT_NE(idFor(machineB), a);
    std::string digits = a;
    // Without its dashes the id has 32 digits like the machine id; left in, they would make the
    // two differ whatever the digits were.
    std::erase(digits, '-');
    EXPECT_NE(digits, machineA);
    // No file was needed for it.
    Application::SetPersistentDataPath(dir.string());
    EXPECT_FALSE(fs::exists(dir / "device-id"));
}

TEST_F(ApplicationTest, TheDeviceIdIsDerivedAnewForTheIdentifierGiven) {
    fs::path file = dir / "machine-id";
    std::ofstream(file) << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
    SystemInfo::SetMachineIdFiles({file.string()});
    const std::string neutral = SystemInfo::deviceUniqueIdentifier();
    std::string a, b;
    {
        // The machine id files aren't set again here, so the id must change through the names
        // alone; the end of the scope restores the defaults that the last check relies on.
        ScopedAppInfo info({.identifier = "org.example.a"});
        a = SystemInfo::deviceUniqueIdentifier();
    }
    {
        ScopedAppInfo info({.identifier = "org.example.b"});
        b = SystemInfo::deviceUniqueIdentifier();
    }
    EXPECT_NE(a, neutral);
    EXPECT_NE(a, b);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), neutral);
}

TEST_F(ApplicationTest, WithoutMachineIdARandomIdIsKeptInTheDataFolder) {
    // Not a usable machine id: none, empty, or systemd's placeholder.
    for (const char* content : {static_cast<const char*>(nullptr), "", "uninitialized"}) {
        SCOPED_TRACE(content ? content : "(no file)");
        // Each round starts from an empty folder, or the id file kept by the round before would be
        // found again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path file = dir / "machine-id";
        if (content) std::ofstream(file) << content << "\n";
        SystemInfo::SetMachineIdFiles({file.string()});
        Application::SetPersistentDataPath((dir / "data1").string());

        std::string id = SystemInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(std::regex_match(id, kIdShape)) << id;
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
        SystemInfo::SetMachineIdFiles({file.string()});  // forget the cached id: it must come back from disk
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

        Application::SetPersistentDataPath((dir / "data2").string());
        // The kept id belongs to its data folder: another folder, without an id file, yields
        // another id even though the machine id list isn't set again.
        EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);
    }

    // A damaged file is replaced, not handed out.
    SystemInfo::SetMachineIdFiles({});
    Application::SetPersistentDataPath((dir / "data3").string());
    // persistentDataPath() is called for its folder too: ofstream creates the file but not the
    // directories above it.
    std::ofstream(Application::persistentDataPath() + "/device-id") << "not an id\n";
    std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, kIdShape)) << id;
    std::ifstream kept(dir / "data3" / "device-id");
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, id);
}

TEST_F(ApplicationTest, ForcedOfflineIsNeverReachable) {
    // Whether the machine has a network varies, so the unforced answer is taken first and serves
    // as the expected value once the flag is off.
    const bool byInterfaces = Application::IsNetworkReachable();
    Application::SetForcedOffline(true);
    EXPECT_FALSE(Application::IsNetworkReachable());
    Application::SetForcedOffline(false);
    EXPECT_EQ(Application::IsNetworkReachable(), byInterfaces);
}

TEST_F(ApplicationTest, ForcedOnlineIsReachableUnlessAlsoForcedOffline) {
    const bool byInterfaces = Application::IsNetworkReachable();
    Application::SetForcedOnline(true);
    EXPECT_TRUE(Application::IsNetworkReachable());
    Application::SetForcedOffline(true);
    EXPECT_FALSE(Application::IsNetworkReachable());
    // Offline wins while both flags are set. Both are cleared here because the fixture's teardown
    // doesn't touch them and they would carry over to later tests.
    Application::SetForcedOffline(false);
    Application::SetForcedOnline(false);
    EXPECT_EQ(Application::IsNetworkReachable(), byInterfaces);
}

}  // namespace
