/*
 * Keeps the handlers in an immutable list behind an atomic shared pointer. Adding and removing
 * copy the list, change the copy and swap it in, while raising walks whichever list it loaded.
 */
#include "zest/AppResumedEvent.h"

#include "engine/core/Scene.h"

namespace Zest {

int AppResumedEvent::Subscribe(AppResumedEventHandler handler) {
    const int id = nextId_.fetch_add(1);
    // An empty handler uses up an id but is not stored, so removing that id later does nothing.
    if (!handler) return id;
    auto current = handlers_.load();
    std::shared_ptr<const List> next;
    // A failed swap reloads current, so the copy is rebuilt from the newer list and no other
    // thread's change is lost.
    do {
        auto list = std::make_shared<List>(*current);
        list->push_back({id, handler});
        next = std::move(list);
    } while (!handlers_.compare_exchange_weak(current, next));
    return id;
}

void AppResumedEvent::Unsubscribe(int id) {
    auto current = handlers_.load();
    std::shared_ptr<const List> next;
    do {
        auto list = std::make_shared<List>();
        for (const auto& entry : *current)
            if (entry.id != id) list->push_back(entry);
        if (list->size() == current->size()) return;
        next = std::move(list);
    } while (!handlers_.compare_exchange_weak(current, next));
}

bool AppResumedEvent::HasSubscribers() const {
    return !handlers_.load()->empty();
}

void AppResumedEvent::Invoke() const {
    const auto list = handlers_.load();
    for (const auto& entry : *list) engine::Scene::Guard("app resumed handler", entry.handler);
}

}  // namespace Zest
