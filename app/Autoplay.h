#pragma once
// Plays levels as a player would: real drag gestures through the input driver, taking the solver's
// moves from the board as it stands. One progress line per level won.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class Autoplay {
public:
    // `step` runs one frame (the window's also pumps events and paces).
    Autoplay(engine::Engine& engine, int levels, std::function<void()> step);
    // 0 when every level asked for was won.
    int Run();

private:
    bool PlayOneLevel(std::string& error);

    engine::Engine& engine_;
    int levels_;
    std::function<void()> step_;
};

}  // namespace app
