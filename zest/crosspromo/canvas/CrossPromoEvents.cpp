/*
 * Holds the show and hide events in an engine service, so the facade can trigger the view without
 * knowing it. Triggering with no subscriber does nothing and is not remembered, so the view has to
 * subscribe first.
 */
#include "zest/crosspromo/canvas/CrossPromoEvents.h"

#include "engine/core/Engine.h"

namespace Zest::CrossPromo::Canvas {

namespace {

// One app run's subscriptions; they end with the engine.
struct Events : engine::Service {
    engine::Event<> show;
    engine::Event<> hide;
};

Events& Current() {
    return engine::Engine::Current().GetService<Events>();
}

}  // namespace

engine::Event<>& CrossPromoEvents::ShowEvent() {
    return Current().show;
}
engine::Event<>& CrossPromoEvents::HideEvent() {
    return Current().hide;
}
void CrossPromoEvents::TriggerShow() {
    if (ShowEvent().HasSubscribers()) ShowEvent().Invoke();
}
void CrossPromoEvents::TriggerHide() {
    if (HideEvent().HasSubscribers()) HideEvent().Invoke();
}

}  // namespace Zest::CrossPromo::Canvas
