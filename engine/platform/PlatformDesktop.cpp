#include "engine/platform/Platform.h"

namespace engine {

PlatformKind CurrentPlatform() {
    return PlatformKind::Desktop;
}

bool ThreadsAvailable() {
    return true;
}

}  // namespace engine
