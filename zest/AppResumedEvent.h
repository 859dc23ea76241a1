#pragma once
// A multicast event without arguments whose handler list is replaced as a whole under a lock, so
// handlers can be added and removed from any thread while it is raised on the main thread (a raise runs
// the list as it was when it began, without holding the lock).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Zest {

using AppResumedEventHandler = std::function<void()>;

class AppResumedEvent {
public:
    // Returns the id that removes this handler again.
    int Subscribe(AppResumedEventHandler handler);
    void Unsubscribe(int id);
    bool HasSubscribers() const;
    // Runs every handler of the list as it was when the raise began; one handler's error does not stop
    // the others.
    void Invoke() const;

private:
    struct Entry {
        int id;
        AppResumedEventHandler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Current() const;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_{std::make_shared<const List>()};
    std::atomic<int> nextId_{1};
};

}  // namespace Zest
