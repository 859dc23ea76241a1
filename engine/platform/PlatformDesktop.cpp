#include "engine/platform/Platform.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

PlatformKind CurrentPlatform() {
    return PlatformKind::Desktop;
}

bool NetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        unsigned flags = a->ifa_flags;
        up = !(flags & IFF_LOOPBACK) && (flags & IFF_UP) && (flags & IFF_RUNNING);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine
