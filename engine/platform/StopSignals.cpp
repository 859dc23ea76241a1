#include "engine/platform/StopSignals.h"

#include <atomic>
#include <csignal>

namespace engine {

namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

struct Saved {
    bool installed = false;
    struct sigaction term {};
    struct sigaction interrupt {};
    struct sigaction hangup {};
};
Saved saved;

extern "C" void OnStopSignal(int signal) {
    // A signal can interrupt any code, so the handler only stores to a lock-free atomic; logging
    // or allocating here could deadlock.
    received.store(signal);
}

}  // namespace

void StopSignals::Install() {
    received.store(0);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default after the first one: a second signal ends a run that does not stop.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    struct sigaction oldTerm {
    }, oldInterrupt{}, oldHangup{};
    sigaction(SIGTERM, &action, &oldTerm);
    sigaction(SIGINT, &action, &oldInterrupt);
    sigaction(SIGHUP, &action, &oldHangup);
    if (!saved.installed) {
        saved.term = oldTerm;
        saved.interrupt = oldInterrupt;
        saved.hangup = oldHangup;
        saved.installed = true;
    }
}

void StopSignals::Uninstall() {
    if (!saved.installed) return;
    sigaction(SIGTERM, &saved.term, nullptr);
    sigaction(SIGINT, &saved.interrupt, nullptr);
    sigaction(SIGHUP, &saved.hangup, nullptr);
    saved.installed = false;
}

int StopSignals::Received() {
    return received.load();
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace engine
