#pragma once
// The publisher's start-up part of a scene: the host of the ads' retry
// waits (ExponentialBackoff), then the start-up component (ZestBehaviour), whose first run starts the
// services. The caller sets the start-up's scene fields.
namespace Zest {
class ZestBehaviour;
}

namespace app::scene {

Zest::ZestBehaviour* MakePublisherStartUp();

}  // namespace app::scene
