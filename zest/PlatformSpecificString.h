#pragma once
#include "zest/PlatformSpecific.h"

#include <string>

namespace Zest {

// A per-platform text of the settings asset.
class PlatformSpecificString : public PlatformSpecific<std::string> {
public:
    using PlatformSpecific<std::string>::PlatformSpecific;
};

}  // namespace Zest
