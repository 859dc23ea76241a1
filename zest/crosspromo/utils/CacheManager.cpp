#include "zest/crosspromo/utils/CacheManager.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/ZestLog.h"
#include "engine/platform/Application.h"
#include "zest/crosspromo/utils/ExceptionText.h"
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

namespace Zest::CrossPromo::Utils {

namespace fs = std::filesystem;

namespace {

constexpr const char* TAG = "CrossPromotion";

std::string Describe(const std::exception& e) {
    return ExceptionText::Of(e);
}

bool SafePart(const std::string& part) {
    if (part.empty() || part == "." || part == ".." || part.size() > 128) return false;
    for (unsigned char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A path inside the cache folder, compared on the normalised form.
bool Inside(const fs::path& path) {
    const auto root = fs::path(CacheManager::Path()).lexically_normal();
    const auto rel = path.lexically_normal().lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

}  // namespace

std::string CacheManager::Path() {
    return engine::Application::persistentDataPath() + "/ZestAds/";
}

std::string CacheManager::PartialPath() {
    return engine::Application::persistentDataPath() + "/ZestAdsPartial/";
}

bool CacheManager::IsSafeFilePath(const std::string& filePath) {
    const auto slash = filePath.find('/');
    if (slash == std::string::npos || filePath.find('/', slash + 1) != std::string::npos) return false;
    const std::string folder = filePath.substr(0, slash);
    const std::string file = filePath.substr(slash + 1);
    if (!SafePart(folder) || !SafePart(file)) return false;
    if (!EndsWith(file, ".mp4") && !EndsWith(file, ".webm")) return false;
    return Inside(fs::path(Path()) / filePath);
}

std::string CacheManager::RelativePath(const std::string& fullPath) {
    const auto root = fs::path(Path()).lexically_normal();
    const auto rel = fs::path(fullPath).lexically_normal().lexically_relative(root);
    if (rel.empty() || *rel.begin() == ".." || *rel.begin() == ".") return {};
    return rel.generic_string();
}

void CacheManager::CreateCacheIfNoExist() {
    try {
        CreateDirectoriesIfNoExist(Path(), false);
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, Describe(e));
    }
}

void CacheManager::WriteFile(const std::string& filePath, const std::vector<std::uint8_t>& bytes) {
    try {
        if (!IsSafeFilePath(filePath)) throw std::invalid_argument("Refused cache path");
        CreateDirectoriesIfNoExist(Path() + filePath, true);
        CreateDirectoriesIfNoExist(PartialPath(), false);
        static std::atomic<unsigned> counter{0};
        const fs::path temp =
            fs::path(PartialPath()) / (std::to_string(getpid()) + "-" + std::to_string(++counter) + ".part");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            out.close();
            if (!out) {
                std::error_code ec;
                fs::remove(temp, ec);
                throw std::runtime_error("Cannot write " + filePath);
            }
        }
        // The file appears whole or not at all.
        fs::rename(temp, fs::path(Path()) / filePath);
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, Describe(e));
    }
}

std::vector<std::string> CacheManager::GetAllFilesFromCache() {
    std::vector<std::string> files;
    try {
        const fs::path root = Path();
        if (fs::is_symlink(fs::path(Path()).parent_path()) || !fs::is_directory(root)) return {};
        // Links are never entered (the default) nor listed.
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
             ++it) {
            const auto status = it->symlink_status();
            if (fs::is_regular_file(status)) files.push_back(it->path().string());
        }
    } catch (const std::exception&) {
        return {};
    }
    return files;
}

bool CacheManager::IsFileExist(const std::string& filePath) {
    try {
        if (!IsSafeFilePath(filePath)) return false;
        const fs::path path = fs::path(Path()) / filePath;
        if (fs::is_symlink(path.parent_path())) return false;
        return fs::is_regular_file(fs::symlink_status(path));
    } catch (const std::exception&) {
        return false;
    }
}

void CacheManager::DeleteFile(const std::string& filePath) {
    try {
        const fs::path path(filePath);
        if (!Inside(path)) throw std::invalid_argument("Not a file of the cache: " + filePath);
        // remove() takes away a link itself, never what it points at.
        fs::remove(path);
    } catch (const std::exception& e) {
        ZestLog::Log(TAG, "Deleting file failed " + Describe(e));
    }
}

bool CacheManager::CompareTwoFilesName(const std::string& path1, const std::string& path2) {
    try {
        return SettingsStoreUtils::GetKey(path1) == SettingsStoreUtils::GetKey(path2);
    } catch (const std::exception&) {
        return false;
    }
}

std::string CacheManager::GetCurrentDirectory(const std::string& filePath) {
    const auto folder = fs::path(filePath).parent_path();
    if (folder.empty()) return {};
    return folder.filename().string();
}

void CacheManager::CreateDirectoriesIfNoExist(const std::string& path, bool fromFilePath) {
    fs::path folder(path);
    if (fromFilePath) {
        folder = folder.parent_path();
        if (folder.empty()) throw std::invalid_argument("Wrong Directory Name");
    }
    if (!fs::is_directory(folder)) fs::create_directories(folder);
}

std::uintmax_t CacheManager::CacheSize() {
    std::uintmax_t total = 0;
    for (const auto& file : GetAllFilesFromCache()) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        if (!ec) total += size;
    }
    return total;
}

}  // namespace Zest::CrossPromo::Utils
