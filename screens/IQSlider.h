#pragma once
// A slider captioned "IQ = " and its whole value; releasing the space key starts the video beside it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Zest {

class IQSlider : public engine::Script<IQSlider> {
public:
    IQSlider() = default;
    // A copy listens to the keys for itself once it is created.
    IQSlider(const IQSlider& other)
        : Script(other), iqSlider(other.iqSlider), txtIQ(other.txtIQ), video(other.video) {}

    engine::Handle<engine::Slider> iqSlider;
    engine::Handle<engine::Text> txtIQ;
    // Starts the video; the engine has no video player component, so the scene hands in its start.
    std::function<void()> video;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int _keyListenerId = 0;
    long long _spaceReleasedFrame = -1;
};

}  // namespace Zest
