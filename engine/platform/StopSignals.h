#pragma once
// The termination signals a desktop sends (SIGTERM from the session or a service manager, SIGINT from
// Ctrl+C, SIGHUP when its terminal closes) turned into a request to stop, so that a run can end cleanly
// at the end of its frame. A second signal ends the process at once, the usual way, in case the run is stuck
// inside a frame.
namespace engine {

class StopSignals {
public:
    // Catches SIGTERM, SIGINT and SIGHUP from now on and forgets any signal received before.
    static void Install();
    // Gives the three signals their previous handling back.
    static void Uninstall();
    // The signal number received since Install, or 0.
    static int Received();
    static const char* Name(int signal);
};

}  // namespace engine
