#pragma once
// Symbolic links where the program keeps its own files. A link in place of a file or folder of the data
// folder would send writes (and deletes) wherever it points, so such a link is moved aside under a name
// beside it, never followed, and the caller starts afresh.
#include <string>

namespace engine {

class FileLinks {
public:
    // A free name beside `path`: the path, the tag (".link-", ".corrupt-") and the local date and time.
    static std::string AsideName(const std::string& path, const char* tag);
    static bool IsLink(const std::string& path);
    // Moves a link found at `path` aside. True when no link is left there; `aside` says where a moved
    // link went (empty when there was none), `error` why one could not be moved.
    static bool SetLinkAside(const std::string& path, std::string& aside, std::string& error);
};

}  // namespace engine
