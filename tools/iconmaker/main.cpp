// Draws the program's icon for the desktop into an icon theme folder:
// OUT/{size}x{size}/apps/{identifier}.png for every size of the hicolor theme we ship.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/ProductInfo.h"
#include "tools/iconmaker/AppIcon.h"

namespace fs = std::filesystem;
using tools::iconmaker::AppIcon;

int main(int argc, char** argv) {
    CLI::App cli{"Desktop icon maker"};
    std::string out;
    cli.add_option("--out", out, "icon theme folder (share/icons/hicolor of an install tree)")->required();
    CLI11_PARSE(cli, argc, argv);

    const std::string name = app::ProductInfo().identifier + ".png";
    for (int size : AppIcon::Sizes) {
        const fs::path folder = fs::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::string error;
        if (ec || !AppIcon::WritePng((folder / name).string(), size, &error)) {
            std::cerr << "iconmaker: cannot write " << (folder / name).string() << ": "
                      << (ec ? ec.message() : error) << "\n";
            return 1;
        }
    }
    return 0;
}
