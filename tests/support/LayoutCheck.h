#pragma once
// Layout checks of screenshot tests: the parts of a screen inside their panel and clear of one another,
// buttons a thumb can hit, texts that fit and stay readable on the smaller phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testsupport {

using engine::Rect;

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}
inline Rect PixelRectOf(const engine::Component* c) {
    return static_cast<const engine::RectTransform*>(c->transform())->PixelRect();
}

// The parts of a screen that must not cover one another, and every control and text on it.
inline void CheckLayout(engine::GameObject* panel, const std::vector<engine::Transform*>& parts, int width,
                        int height) {
    const float scale = width / 1080.0f;
    const Rect panelRect = static_cast<engine::RectTransform*>(panel->transform())->PixelRect();
    EXPECT_TRUE(Inside(panelRect, Rect(0, 0, float(width), float(height))));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect a = static_cast<engine::RectTransform*>(parts[i])->PixelRect();
        EXPECT_TRUE(Inside(a, panelRect)) << parts[i]->gameObject()->name();
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(a, static_cast<engine::RectTransform*>(parts[j])->PixelRect()))
                << parts[i]->gameObject()->name() << " and " << parts[j]->gameObject()->name();
    }
    for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>(true))
        EXPECT_GE(PixelRectOf(button).height, 140 * scale - 0.5f) << button->gameObject()->name();
    for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>(true)) {
        SCOPED_TRACE(text->text);
        // Rendered: it fits its rectangle, at a size that stays readable on the smaller phone.
        const engine::Vector2 size = text->renderedSize();
        const engine::Vector2 room = static_cast<engine::RectTransform*>(text->transform())->size();
        EXPECT_GT(size.x, 0);
        EXPECT_LE(size.x, room.x);
        EXPECT_LE(size.y, room.y);
        // At least 24 pixels on a 540-wide screen.
        EXPECT_GE(text->fontSize, 48);
    }
}

// The phones every screen's layout is checked on: the smaller and the larger 19.5:9 phone and a 16:9 one,
// where a screen has the least height.
struct LayoutPhone {
    int width, height;
};
inline const LayoutPhone LayoutPhones[] = {{540, 1170}, {1080, 2340}, {1080, 1920}};

inline engine::Transform* Child(engine::Transform* t, const std::string& name) {
    for (engine::Transform* c : t->children())
        if (c->gameObject()->name() == name) return c;
    ADD_FAILURE() << "no " << name;
    return t;
}

}  // namespace testsupport
