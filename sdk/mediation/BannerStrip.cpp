#include "sdk/mediation/BannerStrip.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "sdk/mediation/AdWidgets.h"

namespace sdk::mediation {

using namespace engine;
namespace w = widgets;

void BannerStrip::ScaleInPoints(CanvasScaler& scaler) {
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {float(ScreenWidthPoints), float(ScreenWidthPoints) * 16 / 9};
    scaler.matchWidthOrHeight = 0;
}

BannerStrip::BannerStrip(bool atTop, std::function<void()> onClick) {
    // One canvas unit per density-independent point: the game's width is ScreenWidthPoints.
    Canvas* canvas =
        w::MakeCanvas("IronSource Banner", SortingOrder, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    if (auto* scaler = canvas->GetComponent<CanvasScaler>()) ScaleInPoints(*scaler);
    root_ = canvas->gameObject();
    GameObject* go = GameObject::Create("Banner", canvas->transform());
    RectTransform* strip = RectTransform::Of(go);
    const float edge = atTop ? 1.0f : 0.0f;
    strip->SetAnchors({0, edge}, {1, edge});
    strip->SetPivot({0.5f, edge});
    strip->SetSizeDelta({0, float(HeightPoints)});
    strip->SetAnchoredPosition({0, 0});
    w::AddImage(strip, w::BannerStripColor, true);
    go->AddComponent<Button>()->onClick.Subscribe(std::move(onClick));
    strip_ = strip;

    RectTransform* badge = w::MakeRect("Badge", strip, {0, 0.5f}, {0, 0.5f}, {8, 0}, {44, 30});
    w::AddImage(badge, w::Badge, false);
    w::AddText(w::MakeStretched("Label", badge), "Ad", 20, w::Ink, true);
    w::AddText(w::MakeStretched("Title", strip), "Test banner", 22, w::Ink);
}

BannerStrip::~BannerStrip() {
    // Skipped when the scene has already gone and taken the canvas with it.
    if (GameObject* go = root_.get(); go && Scene::HasCurrent()) Destroy(go);
}

void BannerStrip::SetVisible(bool visible) {
    if (GameObject* go = root_.get()) go->SetActive(visible);
}

bool BannerStrip::IsVisible() const {
    GameObject* go = root_.get();
    return go && go->activeInHierarchy();
}

Vector2 BannerStrip::ScreenPoint() const {
    RectTransform* strip = strip_.get();
    return strip ? w::ScreenPointOf(strip) : Vector2{};
}

}  // namespace sdk::mediation
