#pragma once
// Runs routines on an owner one after another, in the order they were queued.
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Zest::CrossPromo {

class RoutineQueue {
public:
    // A job is made when its turn comes, so it sees the state of that moment.
    using Job = std::function<engine::Routine()>;

    explicit RoutineQueue(engine::Component* owner);

    void EnqueueAction(Job routine);
    void StartLoop();
    void StopLoop();
    engine::Routine Process();
    bool IsRunning() const { return running_.IsRunning(); }

private:
    engine::Handle<engine::Component> _owner;
    engine::RoutineHandle running_;
    std::deque<Job> _actions;
};

}  // namespace Zest::CrossPromo
