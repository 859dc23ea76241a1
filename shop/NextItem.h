#pragma once
// The teaser of the next shop item: a row of identical item icons whose length can be set.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Zest {

class NextItem : public engine::Script<NextItem> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<NextItem> SharedInstance;

    // One icon of the row.
    engine::Handle<engine::GameObject> itemTemplate;
    // The icons shown, oldest first.
    std::vector<engine::Handle<engine::GameObject>> items;

    // Shows this many icons (the widget is hidden at 0): the oldest go first, new ones are appended.
    void Show(int number);
    void Reset();
};

}  // namespace Zest
