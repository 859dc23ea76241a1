#include "app/scene/PublisherStartUp.h"

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "zest/ZestBehaviour.h"
#include "zest/ads/ExponentialBackoff.h"

namespace app::scene {

Zest::ZestBehaviour* MakePublisherStartUp() {
    using engine::GameObject;
    Zest::SharedInstances::Make<Zest::Ads::ExponentialBackoff>(*GameObject::Create("ExponentialBackoff"));
    return Zest::SharedInstances::Make<Zest::ZestBehaviour>(*GameObject::Create("ZestBehaviour"));
}

}  // namespace app::scene
