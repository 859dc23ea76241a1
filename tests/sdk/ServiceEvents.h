#pragma once
// What the outside services' stand-ins recorded in the data folder, read back.
// Header only: a test program that uses it links the stand-ins' library.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/AnalyticsFile.h"

namespace testsupport {

// The whole record of a service, as written.
inline std::string ServiceText(const std::string& service) {
    std::ifstream in(sdk::AnalyticsFile::PathOf(service), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One parsed object per line, in order.
inline std::vector<nlohmann::json> ServiceEvents(const std::string& service) {
    std::vector<nlohmann::json> events;
    std::ifstream in(sdk::AnalyticsFile::PathOf(service));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

}  // namespace testsupport
