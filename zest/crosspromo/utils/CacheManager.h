#pragma once
// The video cache: a folder under the data folder holding one folder level of video files. Every
// operation catches its own errors and turns them into a neutral result.
#include <cstdint>
#include <string>
#include <vector>

namespace Zest::CrossPromo::Utils {

class CacheManager {
public:
    // The data folder, then "ZestAds", with a trailing "/". Follows the data folder of the run.
    static std::string Path();
    // Where downloads are written before they are complete: outside Path, so a half-written file is
    // never listed or taken for a cached video.
    static std::string PartialPath();

    static void CreateCacheIfNoExist();
    // Written to a temporary file and renamed into place when complete.
    static void WriteFile(const std::string& filePath, const std::vector<std::uint8_t>& bytes);
    // Full paths of the regular files under Path; symbolic links are neither listed nor followed, and
    // are moved aside with a warning (Path itself included).
    static std::vector<std::string> GetAllFilesFromCache();
    static bool IsFileExist(const std::string& filePath);
    // Only files inside Path are deleted, and a symbolic link is never followed.
    static void DeleteFile(const std::string& filePath);
    static bool CompareTwoFilesName(const std::string& path1, const std::string& path2);
    static std::string GetCurrentDirectory(const std::string& filePath);
    static void CreateDirectoriesIfNoExist(const std::string& path, bool fromFilePath);
    // The bytes of the files under Path and of the downloads under way in PartialPath.
    static std::uintmax_t CacheSize();
    // Before a download: the cache folder, the asset's folder and the partial folder exist and none is a
    // symbolic link (one found is moved aside with a warning). False when they cannot be had.
    static bool PrepareFolders(const std::string& filePath);
    // At start: what earlier runs left half downloaded (one copy runs per data folder, so none of it is
    // still being written).
    static void ClearPartialDownloads();

    // A file_path from the network is used only when it is "folder/file" with exactly one "/", both
    // parts of letters, digits, "_", "-" and "." and neither "." nor "..", the file ending in a video
    // extension; and the path resolved under Path stays inside it.
    static bool IsSafeFilePath(const std::string& filePath);
    // The file path relative to Path of a full path listed by GetAllFilesFromCache; empty when outside.
    static std::string RelativePath(const std::string& fullPath);
};

}  // namespace Zest::CrossPromo::Utils
