#pragma once
// The game's own rating dialog, shown by the rating-dialog package instead of the platform's alert. It
// sits in the popup frame; a new alert while it is open replaces the content of the one dialog. The back
// key answers "later" (the neutral button), the one answer that decides nothing for good.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "popups/PopupContainer.h"
#include "sdk/apprating/IAlertAdapter.h"

namespace Zest::AppRater {

class ZestAppRaterCustomUI : public engine::Script<ZestAppRaterCustomUI>,
                             public sdk::apprating::IAlertAdapter {
public:
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Button> positiveButton;
    engine::Handle<engine::Button> neutralButton;
    engine::Handle<engine::Button> negativeButton;
    engine::Handle<PopupContainer> container;
    std::function<void()> onDismiss;

    void Awake() override;

    void SetOnDismiss(std::function<void()> action) override;
    void HandleEvent(const std::string& name, const std::string& value) override;
    void Dismiss() override;
    void Show(const sdk::apprating::Alert& alert) override;
    void SetButton(engine::Button* button, const std::optional<sdk::apprating::AlertButton>& alertButton);
};

}  // namespace Zest::AppRater
