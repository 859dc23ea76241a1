#pragma once
// A badge that shows while the player holds enough coins to unlock a shop item.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Zest {

class IconNoticeMoney : public engine::Script<IconNoticeMoney> {
public:
    IconNoticeMoney() = default;
    // A copy subscribes for itself when it is created.
    IconNoticeMoney(const IconNoticeMoney& other) : Script(other), cv(other.cv) {}

    // The canvas group of the badge's own object.
    engine::Handle<engine::CanvasGroup> cv;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetStatus(int gems);

private:
    int _gemChangedId = 0;
};

}  // namespace Zest
