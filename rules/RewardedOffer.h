#pragma once
// One rewarded video on offer and what it pays. The rules pay a watched video exactly once, when its
// answer comes, whatever became of the screen that asked (the coins are earned; the screen, if still
// there, only animates them). A kind paid once per offer (the win screen's coins, a skip, the shop item of
// the unlock offer) is no longer on offer once it has paid; the others (the chest's keys, the shop's
// coins, a hint, an undo, an extra tube) are on offer again after each answer. While a video runs the offer
// is not live: a second press asks nothing.
#include <functional>
#include <memory>

namespace Zest {

class RewardedOffer {
public:
    // Daily: the daily win screen's doubling video, which pays through its grant.
    enum class Kind { WinScreen, Chest, Shop, Skip, Hint, Undo, ExtraTube, ShopTutorial, Daily };
    enum class Asked {
        // The video was asked for; its answer comes later (or already came).
        Yes,
        // No video is ready: nothing was asked.
        NoVideo,
        // Not on offer now (a video running, paid already, withdrawn).
        NotLive,
    };

    // Whether the kind is on offer again after it paid.
    static bool Repeats(Kind kind);
    // The coins a watched video of this kind pays (0: it pays through its grant instead).
    static int Coins(Kind kind);

    // `grant` pays what is not coins (keys in hand, a skip, a hint, an undo, a tube, a skin); it runs once
    // per watched video, before the asker hears the answer.
    explicit RewardedOffer(Kind kind, std::function<void()> grant = nullptr);

    Kind GetKind() const;
    // Whether it may be asked for now: what a button shows.
    bool Live() const;
    bool Paid() const;
    // Asks for the video. `answered(paid)` runs once, after the payment, when the video has ended.
    Asked Request(std::function<void(bool paid)> answered);
    // Taken off the offer (the plain reward chosen, the screen closing): no later ask. A video already
    // running still pays when it answers.
    void Withdraw();

private:
    struct State;
    // Shared with the answer still to come, so that it pays though the offer's owner has gone.
    std::shared_ptr<State> state;
};

}  // namespace Zest
