#include "flow/PendingWin.h"

#include <exception>

#include "base/JsonUtils.h"
#include "base/ZestLog.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerProgress.h"

namespace Zest {

void PendingWin::Store(int level, int stars) {
    nlohmann::json record = {{"Level", level}, {"Stars", stars}};
    engine::SettingsStore::SetString(KEY, record.dump());
}

std::optional<PendingWin> PendingWin::Read() {
    if (!engine::SettingsStore::HasKey(KEY)) return std::nullopt;
    try {
        const nlohmann::json record = JsonUtils::Parse(engine::SettingsStore::GetString(KEY));
        PendingWin win;
        // A missing field or a text value throws here, so a half-readable record is dropped too.
        record.at("Level").get_to(win.level);
        record.at("Stars").get_to(win.stars);
        return win;
    } catch (const std::exception&) {
        ZestLog::LogW(PlayerProgress::TAG, "The stored pending win cannot be read; it is dropped.");
        Clear();
        return std::nullopt;
    }
}

void PendingWin::Clear() {
    engine::SettingsStore::DeleteKey(KEY);
}

}  // namespace Zest
