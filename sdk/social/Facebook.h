#pragma once
// Stand-in for the social-network SDK: initialisation that completes on a later frame, as the real
// one reports back asynchronously. One per running engine.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace sdk::social {

class Facebook : public engine::Service {
public:
    Facebook();
    ~Facebook() override;
    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;

    // onInitComplete runs on the main thread in a later frame, once the SDK reads as initialised.
    static void Init(std::function<void()> onInitComplete = {});
    static bool IsInitialized();

private:
    engine::Routine ReportInitialized(std::function<void()> onInitComplete);

    engine::Engine* engine_;
    bool initialized_ = false;
    std::vector<engine::RoutineHandle> pending_;  // reports still to come
};

}  // namespace sdk::social
