#pragma once
// Plays levels as a player would: real drag gestures through the input driver, taking the solver's
// moves from the board as it stands, then through the win screen by its buttons (declining the videos,
// opening the chests, declining offers, closing interstitial ads) to the next level. One progress line per
// level won, printed and flushed once the next level is up, with what is stored then (coins, chest keys,
// levels with stars, skins owned): a run killed at any moment has at least that much saved.
//
// The play is a script of frames: Advance() queues what the next frame is to see and gives back, and the
// caller runs that frame, from a loop of its own or from the platform's frame loop (the page's animation
// frames), so it never blocks.
#include <functional>
#include <string>

#include "engine/core/FrameScript.h"
#include "engine/core/Math.h"
#include "engine/input/InputDriver.h"

namespace engine {
class Engine;
}

namespace app {

class Autoplay {
public:
    Autoplay(engine::Engine& engine, int levels);
    // Seconds to stay on each win screen from when it shows before pressing on. Lines say when the board
    // is sorted ("autoplay: level N sorted", N as the player counts) and when the win screen shows
    // ("autoplay: on the win screen of level N").
    void SetLinger(double seconds) { linger_ = seconds; }
    // The first board played is today's daily one (the game opens it as it starts), through its win
    // screen back to the levels: "autoplay: daily board of YYYY-MM-DD won in N moves, ...".
    void SetDaily(bool daily) { daily_ = daily; }
    // Plays up to the next frame it needs; the caller then runs one frame. False once the play is over.
    bool Advance();
    // 0 when every level asked for was won; meaningful once Advance() returned false.
    int Result() const { return result_; }
    // Advance() and `frame` in turn until the play is over; its result.
    int Run(const std::function<void()>& frame);

private:
    struct Win {
        int level = 0;  // 1-based, as the player sees it
        int moves = 0;
        double seconds = 0;  // game time
    };
    engine::FrameScript Play();
    // One level won and gone through to the next, with its progress line.
    engine::FrameScript PlayLevel(std::string& error);
    engine::FrameScript PlayOneLevel(Win& won, std::string& error);
    static void Report(const Win& won);
    // From the win through the screens until `done` (the next level, or the level back after the daily
    // board, waiting for its first drag); `failure` is the error when that takes too long.
    engine::FrameScript FinishWin(std::function<bool()> done, std::string failure, std::string& error);
    // Today's daily board, from its opening to the level waiting again.
    engine::FrameScript PlayDaily(std::string& error);
    // One press on whatever is on top and waits for an answer, or one frame when nothing is.
    engine::FrameScript ActOnScreens();

    // The input driver's steps, each frame run by the caller.
    engine::FrameScript Tap(engine::Vector2 screen);
    template <class Element>
    engine::FrameScript TapElement(const Element* element);
    engine::FrameScript RunFrames(int count);
    // Frames until the condition holds or `maxFrames` have run; `held` says whether it held.
    engine::FrameScript RunUntil(std::function<bool()> condition, int maxFrames, bool& held);

    engine::Engine& engine_;
    engine::InputDriver driver_;
    int levels_;
    double linger_ = 0;
    bool daily_ = false;
    int lingeredLevel_ = -1;
    double lingerSince_ = 0;
    engine::FrameScript script_;
    bool started_ = false;
    int result_ = 0;
};

}  // namespace app
