/*
 * Writes small manifest files into a temporary folder, edits them through AndroidManifest and
 * reads the result back, either as raw bytes or through a second AndroidManifest. The constructor
 * loads the file and finds the manifest and application elements, so a missing file or element
 * shows up there as an exception. Edits stay in memory until Save.
 */
#include "popups/AndroidManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/TempDataFolder.h"

namespace {

using Zest::AndroidManifest;

std::string Read(const std::filesystem::path& p) {
    // Binary mode keeps the byte order mark and line ends exactly as saved. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::filesystem::path& p, const std::string& text) {
    // Replaces earlier content, and the temporary stream is closed by the end of the statement, so
    // the text is on disk before a manifest opens it.
    std::ofstream(p, std::ios::binary) << text;
}

// The elements share one line, so any indentation found after saving was made by Save. A label is
// present but hardwareAccelerated is not, which covers both replacing and adding an attribute.
constexpr const char* Manifest = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.zestgames.ballsort"><application android:label="Ball Sort"><activity android:name="Main"/></application></manifest>
)";

TEST(AndroidManifest, SetsAnAttributeInTheAndroidNamespaceAndSavesIndentedWithoutAByteOrderMark) {
    testsupport::TempDataFolder folder("manifest");
    const auto path = folder / "AndroidManifest.xml";
    Write(path, std::string("\xEF\xBB\xBF") + Manifest);
    {
        AndroidManifest manifest(path.string());
        EXPECT_STREQ(manifest.ManifestElement.name(), "manifest");
        EXPECT_STREQ(manifest.ApplicationElement.name(), "application");
        manifest.SetAttributeWithAndroidNamespace(manifest.ApplicationElement, "hardwareAccelerated", "true");
        manifest.SetAttributeWithAndroidNamespace(manifest.ApplicationElement, "label", "Ball Sort!");
        manifest.Save();
    }
    const std::string saved = Read(path);
    EXPECT_NE(saved.substr(0, 3), "\xEF\xBB\xBF");
    // Four spaces for each level: application sits one level deep, activity two.
    EXPECT_NE(saved.find("\n    <application"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\n        <activity"), std::string::npos) << saved;
    // No temporary file may stay beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    AndroidManifest again(path.string());
    EXPECT_STREQ(again.ApplicationElement.attribute("android:hardwareAccelerated").value(), "true");
    EXPECT_STREQ(again.ApplicationElement.attribute("android:label").value(), "Ball Sort!");
    EXPECT_STREQ(again.ManifestElement.attribute("xmlns:android").value(),
                 AndroidManifest::AndroidXmlNamespace);
}

TEST(AndroidManifest, DeclaresTheNamespaceWhenTheFileLacksIt) {
    testsupport::TempDataFolder folder("manifest");
    const auto path = folder / "AndroidManifest.xml";
    Write(path, "<manifest><application/></manifest>");
    AndroidManifest manifest(path.string());
    manifest.SetAttributeWithAndroidNamespace(manifest.ApplicationElement, "allowBackup", "false");
    manifest.Save();
    AndroidManifest again(path.string());
    // Without this declaration on the root, the android: prefix on the new attribute would be
    // unbound and the XML not namespace-valid.
    EXPECT_STREQ(again.ManifestElement.attribute("xmlns:android").value(),
                 AndroidManifest::AndroidXmlNamespace);
    EXPECT_STREQ(again.ApplicationElement.attribute("android:allowBackup").value(), "false");
}

TEST(AndroidManifest, AMissingFileOrElementIsAClearError) {
    testsupport::TempDataFolder folder("manifest");
    struct Case {
        const char* content;  // none: no file
        const char* message;
    } cases[] = {
        {nullptr, "not found"},
        {"<manifest><applic", "could not be read"},
        {"<other/>", "no /manifest element"},
        {"<manifest/>", "no /manifest/application element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto path = folder / "AndroidManifest.xml";
        // Clears the previous case's file, so the case without content really has none wherever it
        // stands in the table. Removing an absent file is no error.
        std::filesystem::remove(path);
        if (c.content) Write(path, c.content);
        try {
            AndroidManifest manifest(path.string());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The message has to name both the reason and the path. An exception of another type
            // is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
