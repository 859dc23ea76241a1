#pragma once
// Plays levels as a player would: real drag gestures through the input driver, taking the solver's
// moves from the board as it stands, then through the win screen by its buttons (declining the videos,
// opening the chests, declining offers, closing interstitial ads) to the next level. One progress line per
// level won, printed and flushed once the next level is up, with what is stored then (coins, chest keys,
// levels with stars, skins owned): a run killed at any moment has at least that much saved.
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
    // Seconds to stay on each win screen from when it shows before pressing on. Lines say when the board
    // is sorted ("autoplay: level N sorted", N as the player counts) and when the win screen shows
    // ("autoplay: on the win screen of level N").
    void SetLinger(double seconds) { linger_ = seconds; }
    // The first board played is today's daily one (the game opens it as it starts), through its win
    // screen back to the levels: "autoplay: daily board of YYYY-MM-DD won in N moves, ...".
    void SetDaily(bool daily) { daily_ = daily; }
    // 0 when every level asked for was won.
    int Run();

private:
    struct Win {
        int level = 0;  // 1-based, as the player sees it
        int moves = 0;
        double seconds = 0;  // game time
    };
    // One level won and gone through to the next, with its progress line.
    bool PlayLevel(std::string& error);
    bool PlayOneLevel(Win& won, std::string& error);
    static void Report(const Win& won);
    // From the win through the screens until `done` (the next level, or the level back after the daily
    // board, waiting for its first drag); `failure` is the error when that takes too long.
    bool FinishWin(const std::function<bool()>& done, const std::string& failure, std::string& error);
    // Today's daily board, from its opening to the level waiting again.
    bool PlayDaily(std::string& error);
    // One press on whatever is on top and waits for an answer, or one frame when nothing is.
    void ActOnScreens();

    engine::Engine& engine_;
    int levels_;
    std::function<void()> step_;
    double linger_ = 0;
    bool daily_ = false;
    int lingeredLevel_ = -1;
    double lingerSince_ = 0;
};

}  // namespace app
