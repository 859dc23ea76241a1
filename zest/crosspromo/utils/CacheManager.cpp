#include "zest/crosspromo/utils/CacheManager.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/ZestLog.h"
#include "engine/core/FileLinks.h"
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

// Only listed ASCII characters pass, so spaces, backslashes and the bytes of non-ASCII letters are
// refused. The unsigned type keeps those high bytes from turning negative.
bool SafePart(const std::string& part) {
    if (part.empty() || part == "." || part == ".." || part.size() > 128) return false;
    for (unsigned char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The text must be longer than the ending, so a file called just ".mp4" is refused.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A path inside the cache folder, compared on the normalised form.
bool Inside(const fs::path& path) {
    const auto root = fs::path(CacheManager::Path()).lexically_normal();
    const auto rel = path.lexically_normal().lexically_relative(root);
    // The comparison is on text alone and does not touch the disk. A path beside the root starts
    // with "..", the root itself gives ".", and a relative path compared with an absolute root
    // gives an empty result; all three are refused.
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

// A link in place of one of the cache's folders would take downloads, deletes and the size count
// elsewhere: it is moved aside, never followed. False when a link is still there.
bool NoLinkAt(const fs::path& path) {
    std::string aside, error;
    if (!engine::FileLinks::SetLinkAside(path.string(), aside, error)) {
        ZestLog::LogW(TAG, path.string() + " is a symbolic link and cannot be moved aside (" + error +
                               "); the video cache is not used");
        return false;
    }
    if (!aside.empty())
        ZestLog::LogW(TAG,
                      path.string() + " was a symbolic link; moved it to " + aside + " without following it");
    return true;
}

// The regular files under a folder that is no link, links inside neither listed nor entered; links
// found are moved aside once the walk is over.
std::vector<std::string> RegularFilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    if (!NoLinkAt(root) || !fs::is_directory(fs::symlink_status(root))) return files;
    std::vector<fs::path> links;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto status = it->symlink_status();
        if (fs::is_regular_file(status))
            files.push_back(it->path().string());
        else if (fs::is_symlink(status))
            links.push_back(it->path());
    }
    for (const auto& link : links) NoLinkAt(link);
    return files;
}

std::uintmax_t SizeOf(const std::vector<std::string>& files) {
    std::uintmax_t total = 0;
    for (const auto& file : files) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        if (!ec) total += size;
    }
    return total;
}

}  // namespace

std::string CacheManager::Path() {
    return engine::Application::persistentDataPath() + "/ZestAds/";
}

std::string CacheManager::PartialPath() {
    return engine::Application::persistentDataPath() + "/ZestAdsPartial/";
}

// "a/b.mp4" passes; "b.mp4", "/b.mp4" and "a/b/c.mp4" do not. The endings are case-sensitive, so
// "a/b.MP4" is refused as well.
bool CacheManager::IsSafeFilePath(const std::string& filePath) {
    const auto slash = filePath.find('/');
    if (slash == std::string::npos || filePath.find('/', slash + 1) != std::string::npos) return false;
    const std::string folder = filePath.substr(0, slash);
    const std::string file = filePath.substr(slash + 1);
    if (!SafePart(folder) || !SafePart(file)) return false;
    if (!EndsWith(file, ".mp4") && !EndsWith(file, ".webm")) return false;
    return Inside(fs::path(Path()) / filePath);
}

// The generic form uses "/" on every platform, so the result has the shape that IsSafeFilePath()
// expects.
std::string CacheManager::RelativePath(const std::string& fullPath) {
    const auto root = fs::path(Path()).lexically_normal();
    const auto rel = fs::path(fullPath).lexically_normal().lexically_relative(root);
    if (rel.empty() || *rel.begin() == ".." || *rel.begin() == ".") return {};
    return rel.generic_string();
}

void CacheManager::CreateCacheIfNoExist() {
    try {
        if (!NoLinkAt(Path())) return;
        CreateDirectoriesIfNoExist(Path(), false);
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, Describe(e));
    }
}

void CacheManager::WriteFile(const std::string& filePath, const std::vector<std::uint8_t>& bytes) {
    try {
        if (!IsSafeFilePath(filePath)) throw std::invalid_argument("Refused cache path");
        if (!PrepareFolders(filePath)) throw std::runtime_error("Cannot write " + filePath);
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
        files = RegularFilesUnder(Path());
    } catch (const std::exception&) {
        return {};
    }
    return files;
}

bool CacheManager::IsFileExist(const std::string& filePath) {
    try {
        if (!IsSafeFilePath(filePath)) return false;
        const fs::path path = fs::path(Path()) / filePath;
        if (engine::FileLinks::IsLink(fs::path(Path()).parent_path().string()) ||
            engine::FileLinks::IsLink(path.parent_path().string()))
            return false;
        return fs::is_regular_file(fs::symlink_status(path));
    } catch (const std::exception&) {
        return false;
    }
}

void CacheManager::DeleteFile(const std::string& filePath) {
    try {
        const fs::path path(filePath);
        if (!Inside(path)) throw std::invalid_argument("Not a file of the cache: " + filePath);
        // Through a linked folder the file would be another one, outside the cache.
        for (auto folder = path.parent_path(); Inside(folder / "x"); folder = folder.parent_path())
            if (engine::FileLinks::IsLink(folder.string()))
                throw std::invalid_argument("Not a file of the cache: " + filePath);
        // remove() takes away a link itself, never what it points at.
        fs::remove(path);
    } catch (const std::exception& e) {
        ZestLog::Log(TAG, "Deleting file failed " + Describe(e));
    }
}

// Compares the last folder and the file name only, so the full path and the relative path of one
// cached file count as equal.
bool CacheManager::CompareTwoFilesName(const std::string& path1, const std::string& path2) {
    try {
        return SettingsStoreUtils::GetKey(path1) == SettingsStoreUtils::GetKey(path2);
    } catch (const std::exception&) {
        return false;
    }
}

// Gives the last folder name, not the whole path: "a/b/c.mp4" gives "b", and "c.mp4" gives an
// empty text.
std::string CacheManager::GetCurrentDirectory(const std::string& filePath) {
    const auto folder = fs::path(filePath).parent_path();
    if (folder.empty()) return {};
    return folder.filename().string();
}

// Unlike the other operations this one lets its errors out, and the callers in this class catch
// them. With fromFilePath the last part is a file name and is not created as a folder.
void CacheManager::CreateDirectoriesIfNoExist(const std::string& path, bool fromFilePath) {
    fs::path folder(path);
    if (fromFilePath) {
        folder = folder.parent_path();
        if (folder.empty()) throw std::invalid_argument("Wrong Directory Name");
    }
    if (!fs::is_directory(folder)) fs::create_directories(folder);
}

std::uintmax_t CacheManager::CacheSize() {
    try {
        return SizeOf(GetAllFilesFromCache()) + SizeOf(RegularFilesUnder(PartialPath()));
    } catch (const std::exception&) {
        return SizeOf(GetAllFilesFromCache());
    }
}

bool CacheManager::PrepareFolders(const std::string& filePath) {
    try {
        if (!NoLinkAt(Path()) || !NoLinkAt(PartialPath())) return false;
        if (IsSafeFilePath(filePath) && !NoLinkAt(fs::path(Path()) / fs::path(filePath).parent_path()))
            return false;
        CreateDirectoriesIfNoExist(Path() + filePath, true);
        CreateDirectoriesIfNoExist(PartialPath(), false);
        return true;
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, Describe(e));
        return false;
    }
}

void CacheManager::ClearPartialDownloads() {
    try {
        if (!NoLinkAt(PartialPath()) || !fs::is_directory(fs::symlink_status(PartialPath()))) return;
        // remove_all takes a link away itself, never what it points at.
        for (const auto& entry : fs::directory_iterator(PartialPath())) {
            std::error_code ec;
            fs::remove_all(entry.path(), ec);
        }
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, Describe(e));
    }
}

}  // namespace Zest::CrossPromo::Utils
