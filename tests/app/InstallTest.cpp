// What an installed game shows the system: its version line, a clear error without its resources, the
// manual page in step with --help, and a menu entry and metadata that the desktop's tools accept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProductInfo.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

// Both folders are in the source tree, so these tests check the packaging files and resources as
// they stand there, not an installed copy.
const fs::path Packaging = fs::path(BALLSORT_SOURCE_DIR) / "packaging";
const fs::path Shipped = fs::path(BALLSORT_SOURCE_DIR) / "resources";

// Read as binary to keep each byte; a file that cannot be opened gives an empty text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code stays at -1 when the shell did not exit normally, which no expected exit code equals.
struct Result {
    int code = -1;
    std::string out, err;
};

// Runs a shell command line in `cwd` with its output and errors caught apart.
Result Shell(const std::string& command, const fs::path& cwd = fs::current_path()) {
    testsupport::TempDataFolder tmp("install-run");
    // The command runs only if the change of folder succeeds, and its input is /dev/null so that
    // it cannot wait for a key. Paths stand in single quotes: blanks are fine, but a path must not
    // contain a single quote itself.
    const std::string line = "cd '" + cwd.string() + "' && " + command + " >'" + (tmp / "out").string() +
                             "' 2>'" + (tmp / "err").string() + "' </dev/null";
    const int status = std::system(line.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(tmp / "out");
    r.err = ReadFile(tmp / "err");
    return r;
}

// Quoted for the shell, so an executable path with blanks remains one word.
std::string Program() {
    return std::string("'") + BALLSORT_EXE + "'";
}

TEST(Install, VersionPrintsTheProductsNameAndVersion) {
    const Result r = Shell(Program() + " --version");
    EXPECT_EQ(r.code, 0);
    // The literal pins the exact line, while the check below ties it to ProductInfo; a change of
    // name or version therefore needs a change here too.
    EXPECT_EQ(r.out, "Ball Sort 1.0.0\n");
    const engine::AppInfo product = app::ProductInfo();
    EXPECT_EQ(r.out, product.name + " " + product.version + "\n");
}

TEST(Install, WithoutItsResourcesTheProgramSaysSoOnOneLineAndExitsWithTwo) {
    testsupport::TempDataFolder tmp("install-resources");
    fs::create_directories(tmp / "empty");
    std::ofstream(tmp / "file") << "not a folder";
    // A folder that holds nothing but an empty Levels must be refused as well, so the program has
    // to look further than that one name.
    fs::create_directories(tmp / "wrong" / "Levels");
    // The environment text goes before the program and so applies to that single command; the
    // options go after it. The folder "gone" is never created.
    struct Case {
        const char* name;
        std::string environment, options;
        fs::path named;  // the folder the error line must name
    } cases[] = {
        {"MissingOption", "", "--resources '" + (tmp / "gone").string() + "'", tmp / "gone"},
        {"MissingVariable", "BALLSORT_RESOURCES='" + (tmp / "gone").string() + "'", "", tmp / "gone"},
        {"FileNotFolder", "", "--resources '" + (tmp / "file").string() + "'", tmp / "file"},
        {"EmptyFolder", "", "--resources '" + (tmp / "empty").string() + "'", tmp / "empty"},
        {"NotTheGames", "", "--resources '" + (tmp / "wrong").string() + "'", tmp / "wrong"},
        // Nothing named, and neither an installed folder beside the program nor ./resources here.
        {"NothingFound", "BALLSORT_RESOURCES=", "", tmp / "resources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Started inside the temporary folder, so that ./resources in the last case means a path
        // there that does not exist, rather than the one of the source tree.
        const Result r = Shell(c.environment + " " + Program() + " --headless --frames 1 --data-dir '" +
                                   (tmp / "data").string() + "' " + c.options,
                               tmp.path());
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        // The first line break must be the last character, which allows exactly one line: in
        // "ballsort: x\n", 12 characters long, it is found at 11.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        // rfind with position 0 can match only at the very start of the text.
        EXPECT_EQ(r.err.rfind("ballsort: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.named.string()), std::string::npos) << r.err;
    }
    // Root reads any folder; only others can see the refusal.
    if (geteuid() != 0) {
        fs::create_directories(tmp / "locked");
        fs::permissions(tmp / "locked", fs::perms::none);
        const Result r = Shell(
            Program() + " --headless --frames 1 --resources '" + (tmp / "locked").string() + "'", tmp.path());
        // The permissions come back before the checks, so the folder can be opened and removed
        // again whatever their result.
        fs::permissions(tmp / "locked", fs::perms::owner_all);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
    }
}

TEST(Install, TheOptionAndTheVariableNameTheResourcesFolder) {
    testsupport::TempDataFolder tmp("install-found");
    const std::string data = " --headless --frames 1 --data-dir '" + (tmp / "data").string() + "'";
    const std::string shipped = "'" + Shipped.string() + "'";
    const std::string gone = "'" + (tmp / "gone").string() + "'";
    // The middle case points the variable at a missing folder, which alone would end with code 2,
    // so success there proves that the option wins over the variable.
    struct Case {
        const char* name;
        std::string command;
    } cases[] = {
        {"Option", "BALLSORT_RESOURCES= " + Program() + data + " --resources " + shipped},
        {"OptionBeforeVariable",
         "BALLSORT_RESOURCES=" + gone + " " + Program() + data + " --resources " + shipped},
        {"Variable", "BALLSORT_RESOURCES=" + shipped + " " + Program() + data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run from the temporary folder, where no ./resources exists that could make a case pass
        // by accident.
        const Result r = Shell(c.command, tmp.path());
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// Option names ("--frames", "-h") of the option lines of --help.
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> names;
    std::istringstream lines(help);
    // An option must follow the start of the text, a blank or a comma. Without that,
    // "--screenshot-at" would also give "-at".
    const std::regex name("(^|[ ,])(--?[a-z][a-z-]*)");
    for (std::string line; std::getline(lines, line);) {
        // Option lines are told by two blanks and a dash; headings and continued descriptions are
        // passed over.
        if (line.rfind("  -", 0) != 0) continue;
        // The names end at the next double blank, searched from index 2 to skip the indent. "  -h,
        // --help  Show this" is cut to "  -h, --help", so options mentioned in a description are
        // not counted.
        const std::string head = line.substr(0, line.find("  ", 2));
        for (std::sregex_iterator it(head.begin(), head.end(), name), end; it != end; ++it)
            names.insert((*it)[2]);
    }
    return names;
}

// Option names of the OPTIONS section of a manual page: the first line after each ".TP".
std::set<std::string> PageOptions(const std::string& page) {
    std::set<std::string> names;
    std::istringstream lines(page);
    bool inOptions = false, term = false;
    const std::regex name("(^|[ ,])(--?[a-z][a-z-]*)");
    for (std::string line; std::getline(lines, line);) {
        // Each section heading switches the reading on or off, so options named in other sections
        // do not count.
        if (line.rfind(".SH", 0) == 0) {
            inOptions = line == ".SH OPTIONS";
            continue;
        }
        if (!inOptions) continue;
        if (line == ".TP") {
            term = true;
            continue;
        }
        if (!term) continue;
        // Cleared at once, so just the line after ".TP" is taken as a term and the description
        // below it is not.
        term = false;
        // Plain text of the term: no font changes, "\-" as "-".
        std::string text = std::regex_replace(line, std::regex(R"(\\f[A-Z]|\\[,/])"), "");
        // For example "\fB\-\-frames\fR" has become "\-\-frames" by now and turns into "--frames"
        // here.
        text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
        const std::string head = text.substr(0, text.find(' '));
        for (std::sregex_iterator it(head.begin(), head.end(), name), end; it != end; ++it)
            names.insert((*it)[2]);
    }
    return names;
}

TEST(Install, TheManualPageNamesEveryOptionOfHelpAndNoOther) {
    const Result help = Shell(Program() + " --help");
    ASSERT_EQ(help.code, 0);
    const std::set<std::string> options = HelpOptions(help.out);
    // The parser of the help text itself: it sees the options every program has and ours.
    for (const char* known : {"-h", "--help", "--version", "--resources", "--autoplay", "--screenshot-at"})
        EXPECT_EQ(options.count(known), 1u) << known;
    // The sets must be equal, so an option missing from the page fails as surely as one that the
    // program no longer has.
    EXPECT_EQ(PageOptions(ReadFile(Packaging / "ballsort.6")), options)
        << "run packaging/make-manpage after changing the options";
}

TEST(Install, TheMenuEntryAndTheMetadataValidate) {
    const std::string desktop = (Packaging / "com.zestgames.ballsort.desktop").string();
    const std::string metainfo = (Packaging / "com.zestgames.ballsort.metainfo.xml").string();
    // A validator that is not installed gives code 127 from the shell, so the test fails instead
    // of being skipped.
    const Result entry = Shell("desktop-file-validate '" + desktop + "'");
    EXPECT_EQ(entry.code, 0) << entry.out << entry.err;
    // The tool must also be silent, since it can print warnings and still exit with 0.
    EXPECT_EQ(entry.out + entry.err, "");
    // With --no-net the check does not try the web addresses in the file, so it works offline.
    const Result metadata = Shell("appstreamcli validate --no-net '" + metainfo + "'");
    EXPECT_EQ(metadata.code, 0) << metadata.out << metadata.err;

    // Both name what the program calls itself.
    const engine::AppInfo product = app::ProductInfo();
    const std::string entryText = ReadFile(desktop), metaText = ReadFile(metainfo);
    // Each entry is searched with its line breaks and must fill a whole line: "Exec=ballsort" does
    // not match inside "TryExec=ballsort" or before further arguments.
    for (const std::string& line :
         std::vector<std::string>{"Name=" + product.name, "Exec=ballsort", "Icon=" + product.identifier,
                                  std::string("Categories=Game;LogicGame;")})
        EXPECT_NE(entryText.find("\n" + line + "\n"), std::string::npos) << line;
    // These are plain substrings. The release and rating elements are left open at the end, so
    // that further attributes may follow.
    for (const std::string& element : std::vector<std::string>{
             "<id>" + product.identifier + "</id>", "<name>" + product.name + "</name>",
             "<release version=\"" + product.version + "\"", "<content_rating type=\"oars-1.1\"",
             "<launchable type=\"desktop-id\">" + product.identifier + ".desktop</launchable>"})
        EXPECT_NE(metaText.find(element), std::string::npos) << element;
}

}  // namespace
