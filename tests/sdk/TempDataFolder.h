#pragma once
// A fresh data folder for one test, and the stand-ins' event records read back from it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "sdk/AnalyticsFile.h"

class TempDataFolder {
public:
    TempDataFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("ballsort-sdk-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The whole record of a service, as written.
    static std::string Text(const std::string& service) {
        std::ifstream in(sdk::AnalyticsFile::PathOf(service), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // One parsed object per line.
    static std::vector<nlohmann::json> Events(const std::string& service) {
        std::vector<nlohmann::json> out;
        std::ifstream in(sdk::AnalyticsFile::PathOf(service));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

private:
    std::filesystem::path path_;
};
