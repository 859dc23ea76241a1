#include "screens/IconNoticeMoney.h"

#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"

namespace Zest {

void IconNoticeMoney::Awake() {
    cv = GetComponent<engine::CanvasGroup>();
    // Kept while disabled: the badge follows the coins for the whole run.
    _gemChangedId = PlayerProgress::OnGemChanged.Subscribe(this, [this](int gems) { SetStatus(gems); });
}

void IconNoticeMoney::OnEnable() {
    SetStatus(PlayerProgress::Gem());
}

void IconNoticeMoney::OnDestroy() {
    if (_gemChangedId) PlayerProgress::OnGemChanged.Unsubscribe(_gemChangedId);
    _gemChangedId = 0;
}

void IconNoticeMoney::SetStatus(int gems) {
    if (engine::CanvasGroup* group = cv.get()) group->alpha = gems < GameRules::SkinPrice() ? 0.0f : 1.0f;
}

}  // namespace Zest
