#include "screens/LoseScene.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/ui/UiTweens.h"
#include "kit/ButtonSound.h"
#include "kit/SoundController.h"

namespace Zest {

void LoseScene::Awake() {
    if (container) {
        container->gameObject()->SetActive(false);
        container->alpha = 0;
    }
    ButtonSound::Bind(btnRetryLevel.get(), this, [this] { HandleOnButton_RetryLevelClick(); });
}

void LoseScene::Show(std::function<void()> callback) {
    SoundController::Play("level_failed");
    // Hidden before the routine starts, since the routine is what brings it back after its wait.
    if (btnRetryLevel) btnRetryLevel->gameObject()->SetActive(false);
    StartRoutine(Showing(std::move(callback)));
    // Indexing with the result relies on the integer range leaving out its upper end.
    if (TxtCheering && !cheering.empty())
        TxtCheering->text = cheering[std::size_t(engine::Random::Range(0, int(cheering.size())))];
}

engine::Routine LoseScene::Showing(std::function<void()> callback) {
    finishCallback = std::move(callback);
    if (container) {
        container->gameObject()->SetActive(true);
        engine::Tweens::DOFade(container.get(), 1, 0.5f);
    }
    co_await engine::WaitForSeconds(0);
    if (btnRetryLevel) btnRetryLevel->gameObject()->SetActive(true);
}

void LoseScene::HandleOnButton_RetryLevelClick() {
    // Taken first: a second press during the fade must not replay twice.
    auto callback = std::exchange(finishCallback, nullptr);
    // Runs before the fade, so the caller's work begins while the overlay is still visible.
    if (callback) callback();
    if (!container) return;
    engine::Handle<engine::CanvasGroup> group = container;
    engine::Tweens::DOFade(container.get(), 0, 0.5f).OnComplete([group] {
        if (group) group->gameObject()->SetActive(false);
    });
}

}  // namespace Zest
