#pragma once
// A scratch folder for a fuzz target's files, made once per process and left for the system's cleaner
// (the targets are killed at the end of their budget, so nothing would remove it reliably anyway).
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fuzz {

inline std::string ScratchFolder(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ballsort-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder at " + pattern);
    return pattern;
}

}  // namespace fuzz
