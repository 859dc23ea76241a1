#pragma once
#include "zest/PlatformSpecific.h"

#include <string>
#include <vector>

namespace Zest {

// A per-platform list of texts of the settings asset.
class PlatformSpecificStrings : public PlatformSpecific<std::vector<std::string>> {
public:
    using PlatformSpecific<std::vector<std::string>>::PlatformSpecific;
};

}  // namespace Zest
