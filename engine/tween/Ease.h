#pragma once
// Easing curves: map the linear progress of a tween (0 to 1) to the progress of its value.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,  // back eases overshoot by 1.70158 (in-out: 1.70158 × 1.525)
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress at `t` in [0, 1]: 0 at 0 and 1 at 1; back and elastic eases leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
