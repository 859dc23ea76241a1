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
    engine::Engine* engine_;
    bool initialized_ = false;
    std::vector<int> pending_;  // one-shot engine systems still to report
};

}  // namespace sdk::social
