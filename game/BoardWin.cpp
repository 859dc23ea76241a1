#include "game/BoardWin.h"

#include <vector>

#include "game/BoardViews.h"
#include "game/BoxController.h"

namespace Zest {

using engine::WaitForSeconds;

bool BoardWin::Check(engine::Component& host, const BoardViews& views) {
    bool win = true;
    for (const auto& handle : std::vector<engine::Handle<BoxController>>(views.Boxes())) {
        BoxController* box = handle.get();
        if (!box) continue;
        if (box->IsSolved())
            host.StartRoutine(ClearBoxAnimation(box));
        else
            win = win && box->IsEmpty();
    }
    return win;
}

engine::Routine BoardWin::ClearBoxAnimation(BoxController* box) {
    engine::Handle<BoxController> target(box);
    co_await WaitForSeconds(0.3f);
    // An undo in the meantime may have taken the box's last ball out again.
    if (target && target->IsSolved()) target->PlayFullAnimation();
}

engine::Routine BoardWin::Celebrate(Show show, std::function<bool()> alive, std::function<void()> finish) {
    if (show.keySlot) {
        co_await WaitForSeconds(0.5f);
        if (alive() && show.keySlot && show.keyFlight) co_await show.keyFlight(show.keySlot.get());
        co_await WaitForSeconds(1);
    } else {
        co_await WaitForSeconds(1);
    }
    if (!alive()) co_return;
    // The display plays the scene's win burst; a board without the display plays it itself.
    const bool shown = show.burst && show.burst();
    if (!shown && show.ownBurst) show.ownBurst->Play();
    co_await WaitForSeconds(2);
    if (finish) finish();
}

}  // namespace Zest
