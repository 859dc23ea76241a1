#pragma once
// The promoted game of a cross-promotion video.
#include <cstdint>
#include <string>

namespace Zest::CrossPromo {

class GameToPromote {
public:
    std::string name;
    std::int64_t apple_id = 0;
    std::string bundle_id;
    std::string url_scheme;
};

}  // namespace Zest::CrossPromo
