/*
 * Completes initialisation through a one-shot engine system: Init registers it, and the first
 * input phase of a later frame removes it, marks the service ready and calls back.
 */
#include "sdk/social/Facebook.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk::social {

Facebook::Facebook() : engine_(&engine::Engine::Current()) {}

Facebook::~Facebook() {
    // Waiting systems hold a reference to this object, so they must go before it does.
    for (int id : pending_) engine_->RemoveSystem(id);
}

void Facebook::Init(std::function<void()> onInitComplete) {
    auto& self = engine::Engine::Current().GetService<Facebook>();
    engine::Log::Info("Facebook SDK: init requested");
    const auto startFrame = engine::Time::frameCount();
    // AddSystem returns the id only after the lambda is built, so the two share it through this
    // slot.
    auto id = std::make_shared<int>(0);
    *id = self.engine_->AddSystem(engine::Phase::Input,
                                  [&self, id, startFrame, onInitComplete = std::move(onInitComplete)] {
                                      // Requested in frame 10, it reports in frame 11 at the
                                      // earliest.
                                      if (engine::Time::frameCount() <= startFrame) return;
                                      self.engine_->RemoveSystem(*id);
                                      std::erase(self.pending_, *id);
                                      self.initialized_ = true;
                                      engine::Log::Info("Facebook SDK: ready");
                                      if (onInitComplete) onInitComplete();
                                  });
    self.pending_.push_back(*id);
}

bool Facebook::IsInitialized() {
    return engine::Engine::Current().GetService<Facebook>().initialized_;
}

}  // namespace sdk::social
