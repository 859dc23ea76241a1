/*
 * Turns pointer events into drag and tap events, keeping one track for each pointer pressed on the
 * scene. Moves only update the track; the system added for the input phase flushes it, so many
 * moves in one frame give one event. A release flushes first, then removes the track and ends it
 * as a drag end or a tap. Handlers get copies of the gesture, so what they do to the tracks cannot
 * change the event they are reading.
 */
#include "engine/input/TouchGestures.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/OutputSize.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

struct Track {
    DragGesture gesture;
    bool dragging = false;
    bool moved = false;  // since the last flush
};

}  // namespace

struct TouchGestures::Impl {
    TouchGestures* self = nullptr;
    Engine* engine = nullptr;
    int consumerId = 0;
    int systemId = 0;
    std::map<int, Track> tracks;  // pointers pressed on the scene, by id

    bool Consume(const PointerEvent& e);
    void Pick(Track& t) const;
    // Turns the moves gathered since the last flush into at most one drag start or drag.
    void Flush(Track& t);
    void FlushAll();
};

void TouchGestures::Impl::Pick(Track& t) const {
    Camera* cam = Camera::main();
    t.gesture.camera_ = cam;
    // Without a main camera the gesture still goes out, with a null camera and no pick.
    if (!cam) return;
    RaycastHit hit;
    float range = cam->farClipPlane - cam->nearClipPlane;
    if (Physics::Raycast(cam->ScreenPointToRay(t.gesture.startPosition_), hit, range, self->pickLayerMask)) {
        t.gesture.pickedCollider_ = hit.collider;
        t.gesture.pickedPoint_ = hit.point;
    }
}

void TouchGestures::Impl::Flush(Track& t) {
    if (!t.moved) return;
    t.moved = false;
    DragGesture& g = t.gesture;
    if (!t.dragging) {
        // Reaching the threshold exactly is still a press. The gathered delta is not sent, but the
        // start position stays, so the distance keeps adding up over later frames.
        if (Vector2::Distance(g.position_, g.startPosition_) <= self->DragThresholdPixels()) return;
        t.dragging = true;
        Pick(t);
        // The first delta runs from the press, so no movement is lost: with a threshold of 20,
        // moves of 15 and then 10 pixels in a straight line start the drag with 25.
        g.deltaMove_ = g.position_ - g.startPosition_;
        DragGesture copy = g;
        self->OnDragStart.Invoke(copy);
    } else if (g.deltaMove_ != Vector2::zero()) {
        DragGesture copy = g;
        self->OnDrag.Invoke(copy);
    }
}

void TouchGestures::Impl::FlushAll() {
    // Handlers may change the map during the loop, so it walks a list of ids and looks each one up
    // again.
    std::vector<int> ids;
    for (auto& [id, t] : tracks) ids.push_back(id);
    for (int id : ids)
        if (auto it = tracks.find(id); it != tracks.end()) Flush(it->second);
}

bool TouchGestures::Impl::Consume(const PointerEvent& e) {
    // Event y grows downwards and gesture y upwards: on a picture 1080 high, 100 becomes 980.
    Vector2 screen{e.position.x, detail::OutputSize().y - e.position.y};
    if (e.phase == PointerPhase::Down) {
        Track t;
        t.gesture.pointerId_ = e.pointerId;
        t.gesture.startPosition_ = t.gesture.position_ = screen;
        tracks[e.pointerId] = t;
        return true;
    }
    auto it = tracks.find(e.pointerId);
    if (it == tracks.end()) return false;
    Track& t = it->second;
    DragGesture& g = t.gesture;
    // Moves within one frame add up to one event; the delta covers all of them.
    if (!t.moved) g.deltaMove_ = Vector2::zero();
    g.deltaMove_ += screen - g.position_;
    g.position_ = screen;
    t.moved = true;
    if (e.phase == PointerPhase::Up) {
        // A press, move and release within one frame thus still gives a drag start before the drag
        // end.
        Flush(t);
        // The handlers may have been anything; look the pointer up again.
        it = tracks.find(e.pointerId);
        if (it == tracks.end()) return true;
        Track ended = it->second;
        tracks.erase(it);
        // The flush has dealt with the last movement, so the end carries none.
        ended.gesture.deltaMove_ = Vector2::zero();
        if (ended.dragging) {
            self->OnDragEnd.Invoke(ended.gesture);
        } else {
            // The ray goes through the start position, not the point of release.
            Pick(ended);
            self->OnTap.Invoke(ended.gesture);
        }
    }
    return true;
}

TouchGestures::TouchGestures() : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->engine = &Engine::Current();
    // Input first, so its input phase has handed out the frame's events before the flush runs.
    impl_->consumerId = Input::Get().AddPointerConsumer(
        PointerPriority, [this](const PointerEvent& e) { return impl_->Consume(e); });
    impl_->systemId = impl_->engine->AddSystem(Phase::Input, [this] { impl_->FlushAll(); });
}

TouchGestures::~TouchGestures() {
    // The ids belong to the engine they came from; the stored pointer is only compared until that
    // engine is known to be current.
    if (!Engine::HasCurrent() || &Engine::Current() != impl_->engine) return;
    impl_->engine->RemoveSystem(impl_->systemId);
    if (auto* input = impl_->engine->FindService<Input>()) input->RemovePointerConsumer(impl_->consumerId);
}

float TouchGestures::DragThresholdPixels() const {
    Vector2 size = detail::OutputSize();
    // On a 1080 by 1920 picture the default 10 becomes 10 * 1080 / 540 = 20 pixels.
    return dragThreshold * std::min(size.x, size.y) / ReferenceScreenSize;
}

bool TouchGestures::IsDragging(int pointerId) const {
    auto it = impl_->tracks.find(pointerId);
    return it != impl_->tracks.end() && it->second.dragging;
}

}  // namespace engine
