/*
 * Tests text entry from the byte filter up to a focused field on a canvas. The filter is checked
 * by itself on UTF-8 strings; the field tests then tap for focus, send text and keys, and compare
 * the stored text with the displayed text, which also carries the caret.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

TEST(UiInputField, FilterDropsControlCharactersAndBrokenSequences) {
    struct Case {
        const char* what;
        std::string typed, kept;
    } cases[] = {
        {"plain", "Hello, world", "Hello, world"},
        {"controls", std::string("a\tb\nc\rd\x7F") + "e", "abcde"},
        {"C1 control", "a\xC2\x85z", "az"},
        {"two-byte letters", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"lone continuation", "a\x80z", "az"},
        {"cut sequence", "a\xE2\x82", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InputField::Filter(c.typed), c.kept);
    }
    // Counts characters and not bytes: 2 + 1 + 4 bytes make 3.
    EXPECT_EQ(InputField::Length("\xC3\xA9t\xF0\x9F\x98\x80"), 3);
}

struct FieldScene : uitest::UiScene {
    InputField* field = nullptr;
    Text* shown = nullptr;
    InputDriver driver{engine};

    FieldScene() {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt =
            MakeRect("Field", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        shown = MakeFullScreen("Text", rt)->gameObject()->AddComponent<Text>();
        field->textComponent = shown;
        // Gives the new field a frame before any test types or taps.
        engine.Frame();
    }
};

TEST(UiInputField, TypingNeedsFocusAndTheLimitHolds) {
    FieldScene s;
    s.driver.TypeText("ignored");
    EXPECT_EQ(s.field->text(), "");
    s.driver.TapElement(RectTransform::Of(s.field->gameObject()));
    ASSERT_TRUE(s.field->isFocused());
    // The caret appears only in the displayed text, never in text().
    EXPECT_EQ(s.shown->text, "|");
    s.field->characterLimit = 5;
    s.driver.TypeText("abc");
    // Three letters already fill part of the limit of 5, so only two of these fit, though each
    // takes two bytes.
    s.driver.TypeText("\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(s.field->text(), "abc\xC3\xA9\xC3\xA9");
    // Home puts the caret before the a, which Delete then removes.
    s.driver.PressKey(SDLK_HOME);
    s.driver.PressKey(SDLK_DELETE);
    EXPECT_EQ(s.shown->text, "|bc\xC3\xA9\xC3\xA9");
    s.driver.PressKey(SDLK_RETURN);
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.shown->text, "bc\xC3\xA9\xC3\xA9");
    // Four of five characters are used, so only the lost focus can keep the x out.
    s.driver.TypeText("x");
    EXPECT_EQ(s.field->text(), "bc\xC3\xA9\xC3\xA9");
}

TEST(UiInputField, SdlTextInputEventsBecomeTypedText) {
    FieldScene s;
    s.driver.TapElement(RectTransform::Of(s.field->gameObject()));
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "hi");
    // Feeds a raw SDL event to the input system instead of using the driver's own typing call.
    Input::Get().HandleSdlEvent(e, 1, 1);
    s.engine.Frame();
    EXPECT_EQ(s.field->text(), "hi");
}

}  // namespace
