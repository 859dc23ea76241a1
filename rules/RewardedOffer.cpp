#include "rules/RewardedOffer.h"

#include <utility>

#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"
#include "zest/ZestKit.h"

namespace Zest {

struct RewardedOffer::State {
    Kind kind;
    std::function<void()> grant;
    bool running = false;
    bool paid = false;
    bool withdrawn = false;
};

bool RewardedOffer::Repeats(Kind kind) {
    switch (kind) {
        // A hint is once a board, but the board keeps that count (a board rebuilt for another skin offers
        // its hint again).
        case Kind::Chest:
        case Kind::Shop:
        case Kind::Hint:
        case Kind::Undo:
        case Kind::ExtraTube:
            return true;
        case Kind::WinScreen:
        case Kind::Skip:
        case Kind::ShopTutorial:
        case Kind::Daily:
            return false;
    }
    return false;
}

int RewardedOffer::Coins(Kind kind) {
    return kind == Kind::WinScreen || kind == Kind::Shop ? GameRules::VideoCoins() : 0;
}

RewardedOffer::RewardedOffer(Kind kind, std::function<void()> grant)
    : state(std::make_shared<State>(State{kind, std::move(grant)})) {}

RewardedOffer::Kind RewardedOffer::GetKind() const {
    return state->kind;
}

bool RewardedOffer::Live() const {
    return !state->running && !state->withdrawn && !(state->paid && !Repeats(state->kind));
}

bool RewardedOffer::Paid() const {
    return state->paid;
}

RewardedOffer::Asked RewardedOffer::Request(std::function<void(bool paid)> answered) {
    if (!Live()) return Asked::NotLive;
    if (!ZestKit::IsRewardedVideoAvailable()) return Asked::NoVideo;
    state->running = true;
    // Set before asking: the answer may come before ShowRewardedVideo returns.
    ZestKit::ShowRewardedVideo([s = state, done = std::move(answered)](bool success) {
        // One answer per request: a second one pays nothing.
        if (!s->running) return;
        s->running = false;
        if (success) {
            s->paid = true;
            if (const int coins = Coins(s->kind); coins != 0) {
                const auto reason =
                    s->kind == Kind::WinScreen ? Ledger::Reason::WinVideo : Ledger::Reason::ShopVideo;
                PlayerProgress::ChangeBalance(Ledger::Balance::Coins, coins, reason);
            }
            if (s->grant) s->grant();
        }
        if (done) done(success);
    });
    return Asked::Yes;
}

void RewardedOffer::Withdraw() {
    state->withdrawn = true;
}

}  // namespace Zest
