#include "screens/PauseScene.h"

#include "engine/platform/UrlOpener.h"
#include "kit/ButtonSound.h"
#include "kit/SoundController.h"
#include "zest/ZestAppRater.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"

namespace Zest {

void PauseScene::Start() {
    if (container) container->backKeyWaysOut = {btnResume};
    ButtonSound::Bind(btnRate.get(), this, [this] { HandleOnButton_RateClick(); });
    ButtonSound::Bind(btnResume.get(), this, [this] { HandleOnButton_ResumeClick(); });
    ButtonSound::Bind(btnInstagram.get(), this, [this] { HandleOnButton_InstagramClick(); });
    ButtonSound::Bind(btnFacebook.get(), this, [this] { HandleOnButton_FacebookClick(); });

    SoundController* sound = SoundController::SharedInstance.get();
    switchSound->SetIsOn(!(sound && sound->IsMute()));
    switchSound->OnChangedValue.Subscribe(this, [](bool isOn) {
        if (SoundController* s = SoundController::SharedInstance.get()) s->SetIsMute(!isOn);
    });
    switchVibration->SetIsOn(ZestKit::GetVibration());
    switchVibration->OnChangedValue.Subscribe(this, [](bool isOn) { ZestKit::SetVibration(isOn); });
}

void PauseScene::Show() {
    container->Show(nullptr);
}

void PauseScene::Hide() {
    container->Hide(nullptr);
}

void PauseScene::HandleOnButton_RateClick() {
    Hide();
    AppRater::ZestAppRater::ForceShow();
}

void PauseScene::HandleOnButton_ResumeClick() {
    Hide();
}

void PauseScene::HandleOnButton_InstagramClick() {
    Hide();
    engine::UrlOpener::Get().Open(ZestGameConfig::InstagramURL());
}

void PauseScene::HandleOnButton_FacebookClick() {
    Hide();
    engine::UrlOpener::Get().Open(ZestGameConfig::FacebookURL());
}

}  // namespace Zest
