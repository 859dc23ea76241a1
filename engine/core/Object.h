#pragma once
// The root of everything that lives in the scene, and the weak handles that refer to it.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Life {
    Object* target = nullptr;
};

// While a tree is being copied, every handle copied along registers here so that handles into the
// copied tree can be redirected to the copy afterwards.
class CloneContext;
// The copy being made on this thread, if any. Every handle asks on every copy, move and destruction.
inline thread_local CloneContext* currentClone = nullptr;
void RegisterCopiedHandle(std::shared_ptr<Life>* slot);
void UnregisterCopiedHandle(std::shared_ptr<Life>* slot);
inline bool CloningInProgress() {
    return currentClone != nullptr;
}
}  // namespace detail

// Thrown when a destroyed (or never set) object is used through a handle.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    Object(const Object& other);  // a copy is a new object: new identity, same name
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return id_; }

    // The token handles share; internal to the engine.
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    // Makes every handle to this object read as none (the object is gone for the game).
    void KillHandles() { life_->target = nullptr; }

private:
    friend class Scene;
    // A new identity (token and id) for a reused object; the old handles read as none.
    void Renew();

    std::string name_;
    int id_;
    std::shared_ptr<detail::Life> life_;
};

// A reference that can outlive its target: reads as none once the target is destroyed, or given a new
// identity for reuse (Scene::Renew).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : life_(other.RawLife()) {
        Track();
    }
    Handle(const Handle& other) : life_(other.life_) { Track(); }
    Handle(Handle&& other) noexcept : life_(std::move(other.life_)) {
        if (detail::CloningInProgress()) {
            detail::UnregisterCopiedHandle(&other.life_);
            Track();
        }
    }
    Handle& operator=(const Handle& other) {
        life_ = other.life_;
        Track();
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        life_ = std::move(other.life_);
        if (detail::CloningInProgress()) {
            detail::UnregisterCopiedHandle(&other.life_);
            Track();
        }
        return *this;
    }
    Handle& operator=(T* target) { return *this = Handle(target); }
    ~Handle() {
        if (detail::CloningInProgress()) detail::UnregisterCopiedHandle(&life_);
    }

    // The target, or nullptr when there is none or it has been destroyed.
    T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p)
            throw MissingReferenceError("The object of this reference has been destroyed or was never set.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void Reset() { life_.reset(); }

    const std::shared_ptr<detail::Life>& RawLife() const { return life_; }

private:
    void Track() {
        if (life_ && detail::CloningInProgress()) detail::RegisterCopiedHandle(&life_);
    }
    std::shared_ptr<detail::Life> life_;
};

// True when the pointer is set and the object is still alive.
inline bool IsAlive(const Object* o) {
    return o && o->LifeToken()->target;
}

}  // namespace engine
