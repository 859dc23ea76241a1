#include "sdk/social/Facebook.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk::social {

Facebook::Facebook() : engine_(&engine::Engine::Current()) {}

Facebook::~Facebook() {
    for (auto& report : pending_) report.Stop();
}

void Facebook::Init(std::function<void()> onInitComplete) {
    auto& self = engine::Engine::Current().GetService<Facebook>();
    engine::Log::Info("Facebook SDK: init requested");
    std::erase_if(self.pending_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    self.pending_.push_back(self.engine_->StartRoutine(self.ReportInitialized(std::move(onInitComplete))));
}

engine::Routine Facebook::ReportInitialized(std::function<void()> onInitComplete) {
    co_await engine::NextFrame();
    initialized_ = true;
    engine::Log::Info("Facebook SDK: ready");
    if (onInitComplete) onInitComplete();
}

bool Facebook::IsInitialized() {
    return engine::Engine::Current().GetService<Facebook>().initialized_;
}

}  // namespace sdk::social
