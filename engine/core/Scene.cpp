#include "engine/core/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/CloneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Scene* g_current = nullptr;
}

Scene::Scene() {
    g_current = this;
}

Scene::~Scene() {
    // Teardown sends no notifications; handles read as none from here on.
    for (auto& go : objects_) {
        if (!go) continue;
        // All handles die before anything is freed, so a destructor that follows one reads none
        // instead of a freed object.
        for (auto& c : go->components_) c->KillHandles();
        go->KillHandles();
    }
    for (auto& go : objects_)
        if (go) go->components_.clear();
    objects_.clear();
    // A scene built later may have taken over, and its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

Scene& Scene::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

bool Scene::HasCurrent() {
    return g_current != nullptr;
}

void Scene::LogException(const char* what, const char* message) {
    Log::Error(std::string(message) + " (in " + what + ")");
}

void Scene::SafeCall(Component* c, const char* what, void (Component::*fn)()) {
    Guard(what, [&] { (c->*fn)(); });
}

GameObject* Scene::CreateObject(std::string name, Transform* parent, bool asTemplate) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = this;
    go->templateRoot_ = asTemplate;
    // The slot about to be filled; DestroyNow frees the object through it.
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    Transform* tr = t.get();
    tr->gameObject_ = go;
    go->transform_ = tr;
    go->components_.push_back(std::move(t));
    // A template goes to roots_ even when a parent is given.
    if (parent && !asTemplate) {
        tr->parent_ = parent;
        parent->children_.push_back(tr);
        parent->OnTransformChanged();
    } else {
        roots_.push_back(tr);
    }
    Register(tr);
    go->RefreshActive(false);
    if (go->activeInHierarchy_) Activate(tr);
    return go;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& go : objects_)
        if (go && go->activeInHierarchy_ && go->name() == name) return go.get();
    return nullptr;
}

void Scene::Register(Component* c) {
    c->registryIndex_ = components_.size();
    components_.push_back(c);
}

// Nulls the slot instead of erasing it, so an index loop that is running, such as ForEachLive,
// neither skips nor repeats a component. The pointer test makes a second call do nothing.
void Scene::Unregister(Component* c) {
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        components_[c->registryIndex_] = nullptr;
        compactNeeded_ = true;
    }
}

void Scene::AddRoot(Transform* t) {
    roots_.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
    // A root that leaves is most often one added lately (a copy on its way under a parent).
    auto it = std::find(roots_.rbegin(), roots_.rend(), t);
    // A reverse iterator's base() lies one past its element: for t at index 2, it.base() is at 3
    // and std::next(it).base() at 2.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

// Awake doesn't depend on the component being enabled; OnEnable does, and on its object being
// active. Each flag is set before its call, so a callback that leads back here doesn't send the
// same one twice.
void Scene::Activate(Component* c) {
    if (c->destroyPending_) return;
    if (!c->awake_) {
        c->awake_ = true;
        SafeCall(c, "Awake", &Component::Awake);
    }
    // Tested after Awake, which may have switched the component or its object off.
    if (c->enabled_ && !c->enabledNotified_ && c->gameObject_->activeInHierarchy_ && !c->destroyPending_) {
        c->enabledNotified_ = true;
        SafeCall(c, "OnEnable", &Component::OnEnable);
        if (!c->started_) QueueStart(c);
    }
}

// OnDisable answers an OnEnable, so a component that was never told it is enabled gets none. Its
// routines stop in either case; timed calls are not cancelled here, unlike on destruction.
void Scene::Deactivate(Component* c) {
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        SafeCall(c, "OnDisable", &Component::OnDisable);
    }
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(c);
}

void Scene::RunStarts() {
    // Start may create objects whose Start then also runs before the first per-frame call.
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        // The queue being run hands its room to the next one, so a board's worth of new objects
        // queues without growing a vector from nothing each frame.
        std::vector<Handle<Component>> queue = std::move(startSpare_);
        queue.clear();
        queue.swap(startQueue_);
        for (auto& h : queue) {
            Component* c = h.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->enabledNotified_) continue;
            c->started_ = true;
            SafeCall(c, "Start", &Component::Start);
        }
        queue.clear();
        startSpare_ = std::move(queue);
    }
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn) {
    // Components added during the pass wait for the next frame.
    const std::size_t n = components_.size();
    // Goes by index because fn may add components and make the vector reallocate. The flags are
    // read when a component's turn comes, so one disabled earlier in the same pass is skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_) fn(c);
    }
}

void Scene::FixedUpdate() {
    ForEachLive([](Component* c) { SafeCall(c, "FixedUpdate", &Component::FixedUpdate); });
}
void Scene::Update() {
    ForEachLive([](Component* c) { SafeCall(c, "Update", &Component::Update); });
}
void Scene::LateUpdate() {
    ForEachLive([](Component* c) { SafeCall(c, "LateUpdate", &Component::LateUpdate); });
}

// Collects handles first, because a callback that adds a component would break a loop over
// components_. Unlike the frame passes, this reaches components that are enabled but not started
// yet.
void Scene::SendApplicationPause(bool paused) {
    std::vector<Handle<Component>> live;
    for (Component* c : components_)
        if (c && c->enabledNotified_) live.emplace_back(c);
    for (auto& h : live)
        if (Component* c = h.get()) Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    std::vector<Handle<Component>> live;
    for (Component* c : components_)
        if (c && c->enabledNotified_) live.emplace_back(c);
    for (auto& h : live)
        if (Component* c = h.get()) Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

// Queues the life token, not the pointer, so a target freed earlier is noticed. At game time 10 a
// delay of 2 is due at 12; a negative delay counts as 0.
void Scene::Destroy(Object* target, float delay) {
    if (!IsAlive(target)) return;
    destroyQueue_.push_back({target->LifeToken(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform_->children()) CollectSubtree(c->gameObject(), out);
}

// Marks the whole tree, sends the callbacks parents first, then unlinks and frees children first.
// The tree's objects all exist until the last callback has run, so an OnDestroy can still read its
// relatives.
void Scene::DestroyNow(GameObject* root) {
    if (root->destroyPending_) return;
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    for (GameObject* go : tree) {
        // Marking everything up front keeps Activate off components whose turn hasn't come.
        go->destroyPending_ = true;
        for (auto& c : go->components_) c->destroyPending_ = true;
    }
    auto* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                SafeCall(c.get(), "OnDisable", &Component::OnDisable);
            }
            if (c->awake_) SafeCall(c.get(), "OnDestroy", &Component::OnDestroy);
            if (engine) {
                engine->routines().StopAll(c.get());
                engine->timedCalls().CancelAll(c.get());
            }
        }
    }
    // Children go first because DetachFromParent writes to the parent's child list, which must
    // still exist.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->transform_->DetachFromParent();
        for (auto& c : go->components_) {
            Unregister(c.get());
            c->KillHandles();
        }
        go->KillHandles();
        std::size_t index = go->sceneIndex_;
        if (index < objects_.size() && objects_[index].get() == go) {
            objects_[index].reset();
            compactNeeded_ = true;
        }
    }
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyPending_) return;
    GameObject* go = c->gameObject_;
    if (c == go->transform_) {
        Log::Error("Can't remove the Transform of '" + go->name() + "'; destroy the object instead.");
        return;
    }
    c->destroyPending_ = true;
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        SafeCall(c, "OnDisable", &Component::OnDisable);
    }
    if (c->awake_) SafeCall(c, "OnDestroy", &Component::OnDestroy);
    if (Engine::HasCurrent()) {
        Engine::Current().routines().StopAll(c);
        Engine::Current().timedCalls().CancelAll(c);
    }
    // Both calls need c alive; the erase below frees it.
    Unregister(c);
    c->KillHandles();
    auto& list = go->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

double Scene::NextDestroyDue() const {
    double due = NothingDue;
    for (const auto& p : destroyQueue_)
        if (p.target && p.target->target) due = std::min(due, p.due);
    return due;
}

// Rounds repeat because a callback may call Destroy: without a delay the new entry is due at once
// and goes in the next round. After 1000 rounds the rest stays queued for the next call.
void Scene::ProcessDestroys() {
    const double now = Time::timeAsDouble() + 1e-9;
    for (int guard = 0; guard < 1000; ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : destroyQueue_) (p.due <= now ? due : later).push_back(std::move(p));
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* target = p.target->target;
            // Already gone, as when it was queued twice or destroyed along with its parent.
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyComponentNow(c);
        }
    }
    if (compactNeeded_) {
        compactNeeded_ = false;
        // Closes the gaps in order and renumbers: {A, null, C} becomes {A, C} and C's index goes
        // from 2 to 1. This waits until the destroys are done, since Unregister and DestroyNow
        // find their slots by these indices.
        std::size_t w = 0;
        for (std::size_t r = 0; r < components_.size(); ++r)
            if (components_[r]) {
                components_[r]->registryIndex_ = w;
                components_[w++] = components_[r];
            }
        components_.resize(w);
        w = 0;
        for (std::size_t r = 0; r < objects_.size(); ++r)
            if (objects_[r]) {
                objects_[r]->sceneIndex_ = w;
                objects_[w++] = std::move(objects_[r]);
            }
        objects_.resize(w);
    }
}

// The new objects stay in made until every one is cloned, so a copy that throws leaves the scene's
// lists as they were.
GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
    if (!IsAlive(original))
        throw MissingReferenceError("The object to copy has been destroyed or was never set.");
    std::vector<std::unique_ptr<GameObject>> made;
    GameObject* root = nullptr;
    {
        detail::CloneContext ctx;
        auto copy = [&](auto&& self, const GameObject* from, Transform* into) -> GameObject* {
            std::unique_ptr<GameObject> owned(new GameObject(from->name()));
            GameObject* go = owned.get();
            ctx.MapObject(from, go);
            go->scene_ = this;
            go->tag_ = from->tag_;
            go->layer_ = from->layer_;
            go->activeSelf_ = from->activeSelf_;
            made.push_back(std::move(owned));
            for (auto& c : from->components_) {
                std::unique_ptr<Component> cc = c->Clone();
                cc->gameObject_ = go;
                if (c.get() == from->transform_) go->transform_ = static_cast<Transform*>(cc.get());
                go->components_.push_back(std::move(cc));
            }
            // Linked by hand, since a copied Transform carries no parent or children. The copy's
            // root gets null here and its real parent after registration.
            go->transform_->parent_ = into;
            if (into) into->children_.push_back(go->transform_);
            for (Transform* child : from->transform_->children())
                self(self, child->gameObject(), go->transform_);
            return go;
        };
        try {
            root = copy(copy, original, nullptr);
        } catch (...) {
            // Nothing of a failed copy enters the scene.
            for (auto& go : made) {
                for (auto& c : go->components_) c->KillHandles();
                go->KillHandles();
            }
            throw;
        }
        // Runs when every object is cloned, so references to later siblings or children can find
        // their copies too.
        ctx.RedirectHandles();
    }
    for (auto& go : made) {
        go->sceneIndex_ = objects_.size();
        for (auto& c : go->components_) Register(c.get());
        objects_.push_back(std::move(go));
    }
    Transform* rt = root->transform_;
    if (parent) {
        rt->parent_ = parent;
        parent->children_.push_back(rt);
        parent->OnTransformChanged();
    } else {
        roots_.push_back(rt);
    }
    // Comes last, so that whatever it sets off sees the full tree, registered and in place.
    root->RefreshActive(true);
    return root;
}

namespace {

bool SameShape(const GameObject* a, const GameObject* b) {
    const auto& ca = a->components();
    const auto& cb = b->components();
    if (ca.size() != cb.size()) return false;
    for (std::size_t i = 0; i < ca.size(); ++i) {
        const Component& x = *ca[i];
        const Component& y = *cb[i];
        if (typeid(x) != typeid(y)) return false;
    }
    const auto& ka = a->transform()->children();
    const auto& kb = b->transform()->children();
    if (ka.size() != kb.size()) return false;
    for (std::size_t i = 0; i < ka.size(); ++i)
        if (!SameShape(ka[i]->gameObject(), kb[i]->gameObject())) return false;
    return true;
}

}  // namespace

bool Scene::Restore(GameObject* copy, const GameObject* original) {
    if (!IsAlive(copy) || !IsAlive(original) || copy->destroyPending_) return false;
    if (!SameShape(copy, original)) return false;
    auto restore = [](auto&& self, GameObject* go, const GameObject* from) -> void {
        if (go->name() != from->name()) go->SetName(from->name());
        if (go->tag_ != from->tag_) go->tag_ = from->tag_;
        go->layer_ = from->layer_;
        Transform* t = go->transform_;
        const Transform* f = from->transform_;
        // Copied as they are (no renormalising), as the copy constructor does.
        t->localPosition_ = f->localPosition_;
        t->localRotation_ = f->localRotation_;
        t->localScale_ = f->localScale_;
        t->ForgetWorld();
        t->OnTransformChanged();
        const auto& mine = go->components_;
        const auto& theirs = from->components_;
        for (std::size_t i = 0; i < mine.size(); ++i)
            if (mine[i]->enabled_ != theirs[i]->enabled_) mine[i]->SetEnabled(theirs[i]->enabled_);
        const auto& kids = t->children_;
        const auto& originals = f->children_;
        for (std::size_t i = 0; i < kids.size(); ++i)
            self(self, kids[i]->gameObject(), originals[i]->gameObject());
        go->SetActive(from->activeSelf_);
    };
    restore(restore, copy, original);
    return true;
}

void Scene::Renew(Object* target) {
    if (auto* c = dynamic_cast<Component*>(target))
        Renew(c);
    else if (auto* go = dynamic_cast<GameObject*>(target))
        Renew(go);
    else
        RenewIdentity(target);
}

void Scene::Renew(GameObject* target) {
    RenewIdentity(target);
}

void Scene::Renew(Component* target) {
    RenewIdentity(target);
    // The queued handle died with the old identity, and QueueStart would refuse the component
    // because startQueued_ is still set, so a new handle is pushed directly.
    if (target->startQueued_ && !target->started_) startQueue_.emplace_back(target);
}

void Scene::RenewIdentity(Object* target) {
    if (!IsAlive(target))
        throw MissingReferenceError("The object to renew has been destroyed or was never set.");
    const std::shared_ptr<detail::Life> old = target->LifeToken();
    target->Renew();
    // Waiting destructions hold the old token, which no longer leads to the object; moving them to
    // the new one lets them still happen.
    for (auto& pending : destroyQueue_)
        if (pending.target == old) pending.target = target->LifeToken();
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return Scene::Current().Instantiate(original, parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    // The placement is set after the copy is complete, so callbacks sent during Instantiate still
    // see the original's local values.
    GameObject* go = Scene::Current().Instantiate(original, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

void Destroy(Object* target, float delay) {
    // Does nothing without a scene, where the other shortcuts throw.
    if (Scene::HasCurrent()) Scene::Current().Destroy(target, delay);
}

bool Restore(GameObject* copy, const GameObject* original) {
    return Scene::Current().Restore(copy, original);
}

void Renew(Object* target) {
    Scene::Current().Renew(target);
}
void Renew(GameObject* target) {
    Scene::Current().Renew(target);
}
void Renew(Component* target) {
    Scene::Current().Renew(target);
}

}  // namespace engine
