#include "engine/platform/Platform.h"

namespace engine {

PlatformKind CurrentPlatform() {
    return PlatformKind::Browser;
}

bool ThreadsAvailable() {
    return false;
}

}  // namespace engine
