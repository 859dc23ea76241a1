#pragma once
// The coin flight of a screen: coins burst out, fly to the screen's coin counter and the counter counts
// up. Each screen has its own, with its own coin template.
namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Zest {
class MoneyRunningAnimation;
}

namespace app::scene {

// Size of one flying coin, reference units.
inline constexpr float FlyingCoinSize = 90;

// Adds the flight as the last child of `parent` (so the coins draw over the screen) with an inactive
// coin template inside it; the coins fly to `endPos` and `counter` counts. Works in live trees and in
// templates alike.
Zest::MoneyRunningAnimation* BuildMoneyRunningAnimation(engine::Transform* parent, engine::Text* counter,
                                                        engine::Transform* endPos);

}  // namespace app::scene
