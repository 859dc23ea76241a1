#pragma once
// The mediation SDK's events one adapter object listens to, dropped together. Dropping is safe when the
// SDK of the run has already gone (the engine shutting down).
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "sdk/mediation/IronSource.h"

namespace Zest::Ads::IronSrcMediation {

class IronSrcSubscriptions {
public:
    IronSrcSubscriptions() = default;
    ~IronSrcSubscriptions() { Clear(); }
    IronSrcSubscriptions(const IronSrcSubscriptions&) = delete;
    IronSrcSubscriptions& operator=(const IronSrcSubscriptions&) = delete;

    template <class... Args, class Handler>
    void Add(engine::Event<Args...> sdk::mediation::IronSource::*event, Handler handler) {
        auto& sdk = sdk::mediation::IronSource::Agent();
        const int id = (sdk.*event).Subscribe(std::move(handler));
        _drops.push_back([event, id](sdk::mediation::IronSource& s) { (s.*event).Unsubscribe(id); });
    }

    void Clear() {
        auto drops = std::exchange(_drops, {});
        if (drops.empty() || !engine::Engine::HasCurrent()) return;
        // Found, not created: during shutdown the SDK may be gone already.
        if (auto* sdk = engine::Engine::Current().FindService<sdk::mediation::IronSource>())
            for (auto& drop : drops) drop(*sdk);
    }

private:
    std::vector<std::function<void(sdk::mediation::IronSource&)>> _drops;
};

}  // namespace Zest::Ads::IronSrcMediation
