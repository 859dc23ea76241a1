// Writes the ball template descriptions of every shipped skin, resources/Balls/{skin}/{id}.json,
// from the catalogue in app/art. The output depends on nothing else, so running it again gives the
// same files; --check only compares, for a build step or a hook.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/art/BallSkins.h"

namespace fs = std::filesystem;
using app::art::BallSkins;

namespace {

// Binary mode keeps line endings untouched, so the comparison is byte for byte on Windows too. A
// file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Ball skin description generator"};
    // Built from the source directory fixed at compile time, so the default does not depend on
    // where the tool is started.
    std::string out = std::string(BALLSORT_SOURCE_DIR) + "/resources/Balls";
    bool check = false;
    cli.add_option("--out", out, "folder of the skins")->capture_default_str();
    cli.add_flag("--check", check, "compare with the files in the folder instead of writing them");
    CLI11_PARSE(cli, argc, argv);

    int written = 0, differing = 0;
    for (int skin = 0; skin < BallSkins::SkinCount; ++skin) {
        const fs::path folder = fs::path(out) / std::to_string(skin);
        // A check leaves the disk alone: it does not even create a missing skin folder.
        if (!check) fs::create_directories(folder);
        for (int id = 0; id < BallSkins::BallsPerSkin; ++id) {
            const fs::path file = folder / (std::to_string(id) + ".json");
            const std::string text = BallSkins::Describe(skin, id).ToText();
            // The existence test comes first, so a missing file counts as differing without being
            // read.
            const bool same = fs::exists(file) && ReadFile(file) == text;
            if (check) {
                if (!same) {
                    std::cerr << "differs: " << file.string() << "\n";
                    // The loop goes on after a difference, so one check lists every stale or
                    // missing file.
                    ++differing;
                }
                continue;
            }
            // Files already up to date keep their modification time; a second run in a row reports
            // 0 written.
            if (same) continue;
            std::ofstream o(file, std::ios::binary);
            o << text;
            // Testing after the insertion catches a failed open as well, because the stream then
            // already carries its fail bit. Files written before the failure stay.
            if (!o) {
                std::cerr << "cannot write " << file.string() << "\n";
                return 1;
            }
            ++written;
        }
    }
    if (check) {
        // The non-zero code is what makes a build step or hook fail.
        if (differing) return 1;
        std::cout << "all " << BallSkins::SkinCount * BallSkins::BallsPerSkin
                  << " descriptions are current\n";
        return 0;
    }
    std::cout << written << " descriptions written to " << out << "\n";
    return 0;
}
