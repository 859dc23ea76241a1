/*
 * Edits a UTF-8 string through key and pointer listeners that exist only while the field has
 * focus. The caret counts characters, and Offset turns it into a byte position before any change
 * to the string. Both typed text and SetText go through Insert, which filters and applies the
 * limit, so the stored text is well-formed. Each edit changes text_, raises onValueChanged and
 * then calls Refresh, so handlers run before the shown text is updated. DeactivateInputField is
 * the one way out of focus, and raises onEndEdit last.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot start one.
int SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms of ASCII characters.
    if ((c & 0xE0) == 0xC0) return c >= 0xC2 ? 2 : 0;
    if ((c & 0xF0) == 0xE0) return 3;
    // Lead bytes above 0xF4 would encode values past U+10FFFF, the end of Unicode.
    if ((c & 0xF8) == 0xF0) return c <= 0xF4 ? 4 : 0;
    return 0;
}

}  // namespace

// The caret goes along with the text it points into. Listener ids stay behind: they name the
// source's registrations, and a copy holding them could remove those.
InputField::InputField(const InputField& other)
    : Script<InputField, Selectable>(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      text_(other.text_),
      caret_(other.caret_) {}

std::string InputField::Filter(const std::string& typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        const int n = SequenceLength(c);
        // The length test comes before the continuation bytes are read, so a sequence cut off at
        // the end is never read past the string. Only one byte is skipped on an error; stray
        // continuation bytes are then dropped one by one, as none can start a sequence.
        if (n == 0 || i + std::size_t(n) > typed.size()) {
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(typed[i + std::size_t(k)]) & 0xC0) != 0x80) valid = false;
        if (!valid) {
            ++i;
            continue;
        }
        // C0 controls, DEL and the C1 controls (U+0080..U+009F).
        const bool control = (n == 1 && (c < 0x20 || c == 0x7F)) ||
                             (n == 2 && c == 0xC2 && static_cast<unsigned char>(typed[i + 1]) < 0xA0);
        if (!control) out.append(typed, i, std::size_t(n));
        i += std::size_t(n);
    }
    return out;
}

// Counts the bytes that are not continuation bytes, so "é" is two bytes but one character. A
// combining accent counts as a character of its own.
int InputField::Length(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Steps over whole sequences and stops at the end of the text, so a position beyond it gives the
// size in bytes. In "éa", position 1 is byte 2.
std::size_t InputField::Offset(int position) const {
    std::size_t i = 0;
    for (int p = 0; p < position && i < text_.size(); ++p) {
        ++i;
        while (i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void InputField::SetText(const std::string& value) {
    text_.clear();
    caret_ = 0;
    Insert(value);
    Refresh();
}

void InputField::Insert(const std::string& typed) {
    const std::string clean = Filter(typed);
    std::string taken;
    // With a limit of 5 and 4 characters present, typing "ab" takes only "a". If the limit was
    // lowered below the current length, room is negative and nothing is taken, but the existing
    // text stays.
    int room = characterLimit > 0 ? characterLimit - Length(text_) : Length(clean);
    for (std::size_t i = 0; i < clean.size() && room > 0;) {
        // Never 0 here, because Filter has dropped every invalid lead byte; a 0 would keep this
        // loop from advancing.
        const int n = SequenceLength(static_cast<unsigned char>(clean[i]));
        taken.append(clean, i, std::size_t(n));
        i += std::size_t(n);
        --room;
    }
    if (taken.empty()) return;
    text_.insert(Offset(caret_), taken);
    caret_ += Length(taken);
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        std::string shown = text_;
        // The caret mark goes into the displayed copy only, so text() and the events never contain
        // it.
        if (focused_) shown.insert(Offset(caret_), Caret);
        t->text = shown;
    }
    if (Text* p = placeholder.get()) p->gameObject()->SetActive(text_.empty() && !focused_);
}

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Input& input = Input::Get();
    // The listeners hold a handle instead of a bare pointer, so a call that arrives after the
    // field is gone does nothing.
    keyListener_ = input.AddKeyListener([h = Handle<InputField>(this)](const KeyEvent& e) {
        if (h) h->OnKey(e);
    });
    pointerObserver_ = input.AddPointerObserver([h = Handle<InputField>(this)](const PointerEvent& e) {
        if (h) h->OnPointer(e);
    });
    // Without SDL's video subsystem there is no text input to start, and the field still takes key
    // events from Input.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else, so a nested or repeated call, such as from an onEndEdit
    // handler or OnDestroy after OnDisable, returns at once and onEndEdit is raised once per
    // editing session.
    focused_ = false;
    // During teardown the engine or its input service may already be gone, so they are looked up
    // without being required.
    if (auto* input = Engine::HasCurrent() ? Engine::Current().FindService<Input>() : nullptr) {
        input->RemoveKeyListener(keyListener_);
        input->RemovePointerObserver(pointerObserver_);
    }
    keyListener_ = pointerObserver_ = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData& /*e*/) {
    ActivateInputField();
}

void InputField::OnPointer(const PointerEvent& e) {
    if (e.phase != PointerPhase::Down) return;
    // A press anywhere but on the field ends the editing.
    EventSystem& events = Engine::Current().GetService<EventSystem>();
    Graphic* hit = events.RaycastAt(e.position);
    // A hit on a child, such as the text drawn inside the field, counts as the field itself.
    const bool onField =
        hit && (hit->gameObject() == gameObject() || hit->transform()->IsChildOf(transform()));
    if (!onField) DeactivateInputField();
}

void InputField::OnKey(const KeyEvent& e) {
    if (!focused_) return;
    if (e.phase == KeyPhase::Text) {
        Insert(e.text);
        Refresh();
        return;
    }
    if (e.phase != KeyPhase::Down) return;
    const int length = Length(text_);
    switch (e.key) {
        case SDLK_BACKSPACE:
            if (caret_ > 0) {
                // The bytes between two character positions are removed, so a multi-byte character
                // goes as a whole: with the caret after "é", both of its bytes are erased.
                const std::size_t from = Offset(caret_ - 1);
                text_.erase(from, Offset(caret_) - from);
                --caret_;
                onValueChanged.Invoke(text_);
            }
            break;
        case SDLK_DELETE:
            if (caret_ < length) {
                const std::size_t from = Offset(caret_);
                text_.erase(from, Offset(caret_ + 1) - from);
                onValueChanged.Invoke(text_);
            }
            break;
        case SDLK_LEFT:
            if (caret_ > 0) --caret_;
            break;
        case SDLK_RIGHT:
            if (caret_ < length) ++caret_;
            break;
        case SDLK_HOME:
            caret_ = 0;
            break;
        case SDLK_END:
            caret_ = length;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
            // Escape ends editing just as Return does and keeps the changes. Returning here skips
            // a second Refresh, since deactivating has done one.
            DeactivateInputField();
            return;
        default:
            return;
    }
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    DeactivateInputField();
}

}  // namespace engine
