#pragma once
// Choices a tween is set up with.
namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,  // jumps back to the start value
    Yoyo,     // runs back the way it came; each direction counts as one loop
};

// How a rotation tween turns.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation (never more than 180°)
    FastBeyond360,  // the Euler angles as given, so −360 on z is a full turn
};

}  // namespace engine
