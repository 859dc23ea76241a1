/*
 * Builds a full-screen ad as a tree of interface objects under one canvas and updates its status
 * line, progress bar and close button as its owner reports time. It holds no clock: the owner
 * passes in the seconds left and decides when the close button appears. Presses go out through the
 * two callbacks given at construction. The parts are kept as handles and checked before use, so a
 * call made after the scene objects are gone does nothing or returns a neutral value.
 */
#include "sdk/mediation/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "sdk/mediation/AdWidgets.h"

namespace sdk::mediation {

using namespace engine;
namespace w = widgets;

// The widgets are made back to front: backdrop, panel, the panel's contents, then the close
// button. Both callbacks are moved into the buttons' events, so whatever they capture must outlive
// this screen.
AdScreen::AdScreen(Kind kind, std::function<void()> onClose, std::function<void()> onClick) : kind_(kind) {
    const bool rewarded = kind == Kind::RewardedVideo;
    Canvas* canvas = w::MakeCanvas(rewarded ? "IronSource Rewarded Video" : "IronSource Interstitial",
                                   SortingOrder, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    root_ = canvas->gameObject();
    Transform* top = canvas->transform();

    w::AddImage(w::MakeStretched("Backdrop", top), w::Backdrop, true);

    RectTransform* panel = w::MakeRect("Body", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 1400});
    w::AddImage(panel, w::Panel, true);
    auto* body = panel->gameObject()->AddComponent<Button>();
    body->onClick.Subscribe(std::move(onClick));
    body_ = body;

    RectTransform* badge = w::MakeRect("Badge", panel, {0, 1}, {0, 1}, {32, -32}, {110, 64});
    // Takes no presses itself, so a tap on the badge counts as a tap on the body behind it.
    w::AddImage(badge, w::Badge, false);
    w::AddText(w::MakeStretched("Label", badge), "Ad", 40, w::Ink, true);

    w::AddText(w::MakeRect("Title", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {840, 120}),
               rewarded ? "Rewarded video" : "Interstitial ad", 72, w::Ink, true);
    w::AddText(w::MakeRect("Note", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {840, 80}),
               "Test ad of the local mediation network", 36, w::Ink);

    RectTransform* status = w::MakeRect("Status", panel, {0.5f, 0}, {0.5f, 0}, {0, 120}, {840, 80});
    // Starts empty; the first countdown or progress report fills it in.
    status_ = w::AddText(status, "", 40, w::Ink);
    if (rewarded) {
        RectTransform* track = w::MakeRect("Track", panel, {0.5f, 0}, {0.5f, 0}, {0, 70}, {800, 28});
        w::AddImage(track, w::Track, false);
        Image* fill = w::AddImage(w::MakeStretched("Progress", track), w::Progress, false);
        // A filled image is cut off at fillAmount, so the stretched bar can grow from the left
        // without being resized: 0.25 shows a quarter of the track.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillAmount = 0;
        progress_ = fill;
    }

    // Later than the body, so it takes presses first where they overlap.
    RectTransform* closeRect = w::MakeRect("Close", top, {1, 1}, {1, 1}, {-40, -40}, {140, 140});
    w::AddImage(closeRect, Color::white().WithAlpha(0.9f), true);
    w::AddText(w::MakeStretched("X", closeRect), "X", 64, w::Ink, true);
    auto* close = closeRect->gameObject()->AddComponent<Button>();
    close->onClick.Subscribe(std::move(onClose));
    close_ = close;
    // A rewarded video can be left early (no reward); an interstitial only once its countdown is over.
    closeRect->gameObject()->SetActive(rewarded);
}

AdScreen::~AdScreen() {
    // Destroying the canvas object takes its children along. With no current scene left, as at
    // shutdown, there is nothing to destroy from.
    if (GameObject* go = root_.get(); go && Scene::HasCurrent()) Destroy(go);
}

void AdScreen::SetCountdown(double secondsLeft) {
    // Rounds up, so the number drops to 0 just when the time is over: 2.3 seconds left reads
    // "Close in 3", 2.0 reads "Close in 2".
    int seconds = static_cast<int>(std::ceil(secondsLeft));
    // The text is rewritten when the whole second changes, not on each frame.
    if (seconds == shownSeconds_ || !status_) return;
    shownSeconds_ = seconds;
    status_->text = seconds > 0 ? "Close in " + std::to_string(seconds) : "";
}

void AdScreen::SetProgress(double fraction, double secondsLeft) {
    // An interstitial has no bar, so the handle is empty there. The clamp keeps a last frame that
    // overshoots the end, such as 1.02, at a full bar.
    if (Image* fill = progress_.get()) fill->fillAmount = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    int seconds = static_cast<int>(std::ceil(secondsLeft));
    if (seconds == shownSeconds_ || !status_) return;
    shownSeconds_ = seconds;
    status_->text = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
}

void AdScreen::ShowCloseButton() {
    if (Button* close = close_.get()) close->gameObject()->SetActive(true);
}

bool AdScreen::IsCloseButtonShown() const {
    Button* close = close_.get();
    // Asks for activity in the whole hierarchy, so a button under a deactivated canvas counts as
    // hidden.
    return close && close->gameObject()->activeInHierarchy();
}

Vector2 AdScreen::CloseButtonScreenPoint() const {
    Button* close = close_.get();
    // A missing button gives (0, 0), which is also a real screen corner; check IsCloseButtonShown
    // first.
    return close ? w::ScreenPointOf(RectTransform::Of(close->gameObject())) : Vector2{};
}

Vector2 AdScreen::BodyScreenPoint() const {
    Button* body = body_.get();
    return body ? w::ScreenPointOf(RectTransform::Of(body->gameObject())) : Vector2{};
}

}  // namespace sdk::mediation
