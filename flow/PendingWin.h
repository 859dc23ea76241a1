#pragma once
// A won level whose bookkeeping (stars, per-level coins, level + 1, the two counters) has not been done
// yet: stored the moment the level is won, cleared once the next level move has stored those values. A
// run that ends on the win screen leaves it behind, and the next start completes the win from it.
#include <optional>

namespace Zest {

class PendingWin {
public:
    static constexpr const char* KEY = "GAME_PENDING_WIN";

    int level = 0;
    int stars = 0;

    static void Store(int level, int stars);
    // None when nothing is pending; a damaged record reads as none, with a warning, and is dropped.
    static std::optional<PendingWin> Read();
    static void Clear();
};

}  // namespace Zest
