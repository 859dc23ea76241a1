#pragma once
// A multicast callback of an ad object: handlers run in the order added.
#include <functional>
#include <utility>
#include <vector>

namespace Zest::Ads {

template <class... Args>
class AdCallback {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool IsEmpty() const { return handlers_.empty(); }

    // Every handler, kept for the next time (clicks).
    void Invoke(Args... args) const {
        auto handlers = handlers_;  // a handler may add or clear while we run
        for (auto& handler : handlers) handler(args...);
    }

    // Every handler once, then forgotten (completions). Handlers added while they run are kept for the
    // next completion instead of being dropped with the ones that ran.
    void InvokeOnce(Args... args) {
        auto handlers = std::exchange(handlers_, {});
        for (auto& handler : handlers) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace Zest::Ads
