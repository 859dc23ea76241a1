#pragma once
// A one-field text editor: a press on it focuses it (and starts SDL's text input, so an on-screen
// keyboard may show), typed characters go in at the caret, Backspace / Delete / arrows / Home / End edit,
// Return or a press elsewhere ends the editing. Control characters are never taken and the text never
// grows past `characterLimit` characters. The shown text carries a caret while focused.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Script<InputField, Selectable> {
public:
    static constexpr const char* Caret = "|";

    InputField() = default;
    // A copy starts unfocused and without listeners.
    InputField(const InputField& other);

    // Where the text is shown; the placeholder shows while the text is empty and unfocused.
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    // Characters (not bytes); 0: no limit.
    int characterLimit = 500;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit, control characters dropped); the caret goes to its end.
    void SetText(const std::string& value);
    bool isFocused() const { return focused_; }
    // Caret position in characters.
    int caretPosition() const { return caret_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The characters of UTF-8 text that a field takes: no control characters, nothing malformed.
    static std::string Filter(const std::string& typed);
    static int Length(const std::string& utf8);

private:
    void OnKey(const KeyEvent& e);
    void OnPointer(const PointerEvent& e);
    void Insert(const std::string& typed);
    void Refresh();
    // Byte offset of a character position.
    std::size_t Offset(int position) const;

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    int keyListener_ = 0;
    int pointerObserver_ = 0;
};

}  // namespace engine
