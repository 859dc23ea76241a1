#pragma once
// Multicast events. Subscribing and unsubscribing are safe while the event is being raised: a handler
// removed during a raise is not called after its removal, one added is first called by the next raise.
// A handler bound to an object is dropped once that object is destroyed.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copied event (a copied component's) starts with no handlers: subscriptions belong to the original.
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }

    int Subscribe(Handler fn) { return Add(std::move(fn), nullptr); }
    int Subscribe(const Object* owner, Handler fn) {
        return Add(std::move(fn), owner ? owner->LifeToken() : nullptr);
    }
    void Unsubscribe(int id) {
        for (auto& s : *slots_)
            if (s.id == id) s.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& s : *slots_) s.removed = true;
        Compact();
    }
    bool HasSubscribers() const {
        for (auto& s : *slots_)
            if (Live(s)) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (auto& s : *slots_) n += Live(s) ? 1 : 0;
        return n;
    }

    // Raises the event; a handler's exception is logged and the others still run.
    void Invoke(Args... args) {
        auto slots = slots_;  // keeps the list alive if the owner of the event goes away mid-raise
        ++raising_;
        const std::size_t n = slots->size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!Live((*slots)[i])) continue;
            Handler fn = (*slots)[i].fn;
            Scene::Guard("event handler", [&] { fn(args...); });
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        int id;
        Handler fn;
        std::shared_ptr<detail::Life> owner;
        bool bound;
        bool removed = false;
    };
    static bool Live(const Slot& s) { return !s.removed && (!s.bound || (s.owner && s.owner->target)); }
    int Add(Handler fn, std::shared_ptr<detail::Life> owner) {
        // Handlers of owners gone since are dropped now and then, so that an event raised rarely does not
        // pile them up while owners come and go.
        if (slots_->size() >= compactAt_ && raising_ == 0) {
            Compact();
            compactAt_ = std::max<std::size_t>(16, 2 * slots_->size());
        }
        int id = nextId_++;
        bool bound = owner != nullptr;
        slots_->push_back({id, std::move(fn), std::move(owner), bound});
        return id;
    }
    void Compact() {
        if (raising_ > 0) return;
        auto& v = *slots_;
        v.erase(std::remove_if(v.begin(), v.end(), [](const Slot& s) { return !Live(s); }), v.end());
    }

    std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
    int raising_ = 0;
    int nextId_ = 1;
    std::size_t compactAt_ = 16;
};

}  // namespace engine
