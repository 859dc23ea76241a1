#include "game/Effect.h"

#include "engine/input/Input.h"

namespace Zest {

namespace {
// SDL's key code of the letter A.
constexpr int KeyA = 'a';
}  // namespace

void Effect::Update() {
    if (engine::Input::Get().GetKeyDown(KeyA)) iconClose->SetActive(true);
}

}  // namespace Zest
