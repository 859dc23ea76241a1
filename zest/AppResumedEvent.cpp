#include "zest/AppResumedEvent.h"

#include "engine/core/Scene.h"

namespace Zest {

int AppResumedEvent::Subscribe(AppResumedEventHandler handler) {
    const int id = nextId_.fetch_add(1);
    if (!handler) return id;
    std::lock_guard lock(mutex_);
    auto list = std::make_shared<List>(*handlers_);
    list->push_back({id, std::move(handler)});
    handlers_ = std::move(list);
    return id;
}

void AppResumedEvent::Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    auto list = std::make_shared<List>();
    for (const auto& entry : *handlers_)
        if (entry.id != id) list->push_back(entry);
    if (list->size() != handlers_->size()) handlers_ = std::move(list);
}

std::shared_ptr<const AppResumedEvent::List> AppResumedEvent::Current() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

bool AppResumedEvent::HasSubscribers() const {
    return !Current()->empty();
}

void AppResumedEvent::Invoke() const {
    const auto list = Current();
    for (const auto& entry : *list) engine::Scene::Guard("app resumed handler", entry.handler);
}

}  // namespace Zest
