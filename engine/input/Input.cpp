#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/input/OutputSize.h"

namespace engine {

namespace {

// Held through shared_ptr, so an entry dropped from the list during its own call stays alive until
// that call ends.
struct Consumer {
    int id;
    int priority;
    Input::PointerConsumer fn;
    bool removed = false;
};

struct Listener {
    int id;
    Input::KeyListener fn;
    bool removed = false;
};

struct Observer {
    int id;
    Input::PointerObserver fn;
    bool removed = false;
};

}  // namespace

struct Input::Impl {
    Engine* engine = nullptr;
    int systemId = 0;
    // Shared by consumers, observers and listeners, so an id is never repeated across the three
    // lists.
    int nextId = 1;

    std::vector<PointerEvent> pointerQueue;
    std::vector<KeyEvent> keyQueue;
    // Pointer and key events keep their relative order within a frame.
    struct Queued {
        bool pointer;
        // Index into pointerQueue or keyQueue, as `pointer` says. Mouse down, key down, mouse up
        // is stored as {true, 0}, {false, 0}, {true, 1}.
        std::size_t index;
    };
    std::vector<Queued> order;

    // Highest priority first; equal priorities in the order added.
    std::vector<std::shared_ptr<Consumer>> consumers;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::vector<std::shared_ptr<Observer>> observers;
    std::map<int, int> owners;  // pointer id -> consumer id that took its down

    // Mouse and fingers together; the polled button counts as held while this is not empty.
    std::set<int> heldPointers;
    std::set<int> outside;  // pointers that went down beside the game's area: ignored until released
    bool buttonDown = false, buttonUp = false;
    Vector2 pointerPixel{};
    std::set<int> heldKeys, keysDown;

    // SDL finger ids are large and arbitrary; pointers get small ids from 1 (0 is the mouse).
    std::map<SDL_FingerID, int> fingers;

    void Dispatch(const PointerEvent& e);
    void Offer(const PointerEvent& e, bool takeOwnership);
    bool Call(const std::shared_ptr<Consumer>& c, const PointerEvent& e);
    void Track(const PointerEvent& e);
    void Dispatch(const KeyEvent& e);
    int FingerPointer(SDL_FingerID finger, bool create);
};

// `taken` is assigned only when the consumer returns, so it starts out as not taken.
bool Input::Impl::Call(const std::shared_ptr<Consumer>& c, const PointerEvent& e) {
    bool taken = false;
    Scene::Guard("pointer consumer", [&] { taken = c->fn(e); });
    return taken;
}

// Asks consumers in list order until one returns true. It walks a copy because a consumer may add
// or remove others, which would invalidate iterators into the live list; the removed flag skips
// those dropped meanwhile.
void Input::Impl::Offer(const PointerEvent& e, bool takeOwnership) {
    auto snapshot = consumers;
    for (auto& c : snapshot) {
        if (c->removed) continue;
        if (Call(c, e)) {
            if (takeOwnership) owners[e.pointerId] = c->id;
            return;
        }
    }
}

void Input::Impl::Dispatch(const PointerEvent& e) {
    auto watching = observers;
    for (auto& o : watching)
        if (!o->removed) Scene::Guard("pointer observer", [&] { o->fn(e); });
    // Looked up after the observers have run: one of them may remove a consumer, which erases
    // ownership entries and would leave an earlier iterator dangling.
    auto owned = owners.find(e.pointerId);
    // A shared copy, so the owner survives removing itself inside the call below.
    std::shared_ptr<Consumer> owner;
    if (owned != owners.end()) {
        for (auto& c : consumers)
            if (c->id == owned->second && !c->removed) owner = c;
    }

    switch (e.phase) {
        case PointerPhase::Down:
            // A down while the pointer is still held (its up was lost): end it for its owner first, so no
            // consumer is left holding a pointer that is gone.
            if (owned != owners.end()) {
                // Erased before the owner is called, since the owner may edit the ownership map
                // itself and invalidate this iterator.
                owners.erase(owned);
                if (owner) Call(owner, PointerEvent{PointerPhase::Up, e.position, e.pointerId});
            }
            Offer(e, true);
            break;
        case PointerPhase::Move:
            if (owned == owners.end()) {
                // An unowned move, such as a hovering mouse, is offered by priority each time;
                // taking it does not claim the pointer.
                Offer(e, false);
            } else if (owner) {
                Call(owner, e);
            }
            break;
        case PointerPhase::Up:
            if (owned == owners.end()) {
                Offer(e, false);
            } else {
                // Ownership ends before the up is delivered, so the pointer is already free when
                // the owner reacts to it.
                owners.erase(owned);
                if (owner) Call(owner, e);
            }
            break;
    }
}

// Merges all pointers into one button. With mouse down, finger down, mouse up, finger up, only the
// first event sets buttonDown and only the last sets buttonUp.
void Input::Impl::Track(const PointerEvent& e) {
    pointerPixel = e.position;
    switch (e.phase) {
        case PointerPhase::Down:
            if (heldPointers.empty()) buttonDown = true;
            heldPointers.insert(e.pointerId);
            break;
        case PointerPhase::Move:
            break;
        case PointerPhase::Up:
            // The erase count keeps an up for a pointer that was not held from reporting a
            // release.
            if (heldPointers.erase(e.pointerId) > 0 && heldPointers.empty()) buttonUp = true;
            break;
    }
}

void Input::Impl::Dispatch(const KeyEvent& e) {
    if (e.phase == KeyPhase::Down) {
        // insert reports true only for a key not yet held, so a second down without an up does not
        // count as a new press. Listeners still receive the event.
        if (heldKeys.insert(e.key).second) keysDown.insert(e.key);
    } else if (e.phase == KeyPhase::Up) {
        heldKeys.erase(e.key);
    }
    auto snapshot = listeners;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        Scene::Guard("key listener", [&] { l->fn(e); });
    }
}

// Gives a new finger the lowest free id: with 1 and 2 in use and 1 lifted, the next finger gets 1
// again. An unknown finger without `create` yields -1, which makes the caller drop a motion or up
// whose down was not seen.
int Input::Impl::FingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    if (!create) return -1;
    auto used = [&](int id) {
        for (auto& [f, p] : fingers)
            if (p == id) return true;
        return false;
    };
    int id = 1;
    while (used(id)) ++id;
    fingers[finger] = id;
    return id;
}

Input::Input() : impl_(std::make_unique<Impl>()) {
    impl_->engine = &Engine::Current();
    impl_->systemId = impl_->engine->AddSystem(Phase::Input, [this] { ProcessFrame(); });
}

Input::~Input() {
    // The stored engine is dereferenced only while it is still the current one; otherwise the
    // pointer may refer to an engine already gone.
    if (Engine::HasCurrent() && &Engine::Current() == impl_->engine)
        impl_->engine->RemoveSystem(impl_->systemId);
}

void Input::QueuePointer(const PointerEvent& e) {
    // Must come before the push into the queue: the size at this moment is the index the event is
    // about to get.
    impl_->order.push_back({true, impl_->pointerQueue.size()});
    impl_->pointerQueue.push_back(e);
}

void Input::QueueKey(const KeyEvent& e) {
    impl_->order.push_back({false, impl_->keyQueue.size()});
    impl_->keyQueue.push_back(e);
}

void Input::HandleSdlEvent(const SDL_Event& e, float pixelScaleX, float pixelScaleY) {
    auto& d = *impl_;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events too; SDL's mouse copies of them would double every press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // The mouse is pointer 0. With a scale of 2, a click at window point (100, 50) is
            // queued as pixel (200, 100).
            QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                          {float(e.button.x) * pixelScaleX, float(e.button.y) * pixelScaleY},
                          0});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            QueuePointer(
                {PointerPhase::Move, {float(e.motion.x) * pixelScaleX, float(e.motion.y) * pixelScaleY}, 0});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vector2 size = detail::FullOutputSize();
            Vector2 pixel{e.tfinger.x * size.x, e.tfinger.y * size.y};
            int id = d.FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            QueuePointer({phase, pixel, id});
            // The id is freed while the up is still queued. A new finger in the same frame may
            // reuse it, and queue order still puts the old up before the new down.
            if (e.type == SDL_FINGERUP) d.fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped here, so holding a key queues a single down.
            if (e.key.repeat) return;
            QueueKey({e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up, int(e.key.keysym.sym),
                      int(e.key.keysym.mod)});
            break;
        case SDL_TEXTINPUT:
            QueueKey({KeyPhase::Text, 0, 0, e.text.text});
            break;
        default:
            break;
    }
}

int Input::AddPointerConsumer(int priority, PointerConsumer consumer) {
    auto& list = impl_->consumers;
    auto entry = std::make_shared<Consumer>(Consumer{impl_->nextId++, priority, std::move(consumer)});
    // Inserting before the first lower priority keeps equals in the order added: a new 5 in 10, 5,
    // 1 lands between 5 and 1.
    auto at = std::find_if(list.begin(), list.end(), [&](auto& c) { return c->priority < priority; });
    list.insert(at, entry);
    return entry->id;
}

void Input::RemovePointerConsumer(int id) {
    auto& list = impl_->consumers;
    // Flagging comes before erasing, because a dispatch in progress holds its own copy of the list
    // and learns of the removal only through the flag.
    for (auto& c : list)
        if (c->id == id) c->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return c->removed; }), list.end());
    // Pointers this consumer owned become unowned, so their later moves and ups are offered to the
    // remaining consumers.
    for (auto it = impl_->owners.begin(); it != impl_->owners.end();)
        it = it->second == id ? impl_->owners.erase(it) : std::next(it);
}

int Input::AddPointerObserver(PointerObserver observer) {
    auto entry = std::make_shared<Observer>(Observer{impl_->nextId++, std::move(observer)});
    impl_->observers.push_back(entry);
    return entry->id;
}

void Input::RemovePointerObserver(int id) {
    auto& list = impl_->observers;
    for (auto& o : list)
        if (o->id == id) o->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& o) { return o->removed; }), list.end());
}

int Input::AddKeyListener(KeyListener listener) {
    auto entry = std::make_shared<Listener>(Listener{impl_->nextId++, std::move(listener)});
    impl_->listeners.push_back(entry);
    return entry->id;
}

void Input::RemoveKeyListener(int id) {
    auto& list = impl_->listeners;
    for (auto& l : list)
        if (l->id == id) l->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& l) { return l->removed; }), list.end());
}

bool Input::IsMoving() const {
    return !impl_->order.empty() || !impl_->heldPointers.empty() || !impl_->heldKeys.empty();
}

bool Input::GetMouseButton() const {
    return !impl_->heldPointers.empty();
}
bool Input::GetMouseButtonDown() const {
    return impl_->buttonDown;
}
bool Input::GetMouseButtonUp() const {
    return impl_->buttonUp;
}

Vector2 Input::mousePosition() const {
    // Flips y from top-down to bottom-up: at a height of 1080, a pointer 100 pixels below the top
    // reads as 980.
    return {impl_->pointerPixel.x, detail::OutputSize().y - impl_->pointerPixel.y};
}

bool Input::GetKey(int key) const {
    return impl_->heldKeys.count(key) > 0;
}
bool Input::GetKeyDown(int key) const {
    return impl_->keysDown.count(key) > 0;
}

void Input::ProcessFrame() {
    auto& d = *impl_;
    // Cleared at the start of the input phase, not its end, so the rest of the frame can still
    // read these one-frame flags.
    d.buttonDown = d.buttonUp = false;
    d.keysDown.clear();
    // Events queued while these are handled belong to the next frame.
    auto pointers = std::move(d.pointerQueue);
    auto keys = std::move(d.keyQueue);
    auto order = std::move(d.order);
    // A moved-from vector has unspecified contents, so clearing guarantees that new events start
    // at index 0, in step with `order`.
    d.pointerQueue.clear();
    d.keyQueue.clear();
    d.order.clear();
    const Rect area = detail::GameArea();
    for (const auto& q : order) {
        if (q.pointer) {
            // Queued in output pixels; the game sees its own area's. Beside it there is nothing to hit,
            // but a pointer pressed inside is followed out there until it is released.
            PointerEvent e = pointers[q.index];
            // The right and bottom edges are exclusive: an area from x 100 to 900 contains 100 but
            // not 900.
            const bool inside = e.position.x >= area.x && e.position.x < area.xMax() &&
                                e.position.y >= area.y && e.position.y < area.yMax();
            e.position = {e.position.x - area.x, e.position.y - area.y};
            // A repeated down of a pointer still held passes even outside the area, so Dispatch
            // can end the earlier press for its owner.
            if (e.phase == PointerPhase::Down && !inside && !d.heldPointers.count(e.pointerId)) {
                d.outside.insert(e.pointerId);
                continue;
            }
            if (d.outside.count(e.pointerId)) {
                // The up is swallowed as well, but lifts the block so the pointer's next press is
                // judged afresh.
                if (e.phase == PointerPhase::Up) d.outside.erase(e.pointerId);
                continue;
            }
            // Hovering beside the area is dropped, while a held pointer continues and may
            // therefore carry negative coordinates.
            if (e.phase == PointerPhase::Move && !inside && !d.heldPointers.count(e.pointerId)) continue;
            // Tracking first means that callbacks polling the button or mouse position already see
            // this event applied.
            d.Track(e);
            d.Dispatch(e);
        } else {
            d.Dispatch(keys[q.index]);
        }
    }
}

}  // namespace engine
