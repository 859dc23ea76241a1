/*
 * Keeps jobs in a deque that one routine on the owner empties from the front; enqueueing starts
 * that routine when none runs.
 */
#include "zest/crosspromo/RoutineQueue.h"

namespace Zest::CrossPromo {

RoutineQueue::RoutineQueue(engine::Component* owner) : _owner(owner) {}

void RoutineQueue::EnqueueAction(Job routine) {
    _actions.push_back(std::move(routine));
    if (!running_.IsRunning()) StartLoop();
}

void RoutineQueue::StartLoop() {
    if (!_owner) return;
    running_ = _owner->StartRoutine(Process());
}

// Stops the current job but keeps the waiting ones, which run when the loop is next started.
void RoutineQueue::StopLoop() {
    if (running_.IsRunning()) running_.Stop();
    running_ = {};
}

engine::Routine RoutineQueue::Process() {
    while (!_actions.empty()) {
        // Moved out first, so the job and its captures outlive the wait even when the deque
        // changes.
        Job job = std::move(_actions.front());
        _actions.pop_front();
        co_await job();
    }
    running_ = {};
}

}  // namespace Zest::CrossPromo
