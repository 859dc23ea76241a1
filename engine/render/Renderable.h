#pragma once
// Base of what the world pass draws (sprites, particle systems): listed with the world pass while
// enabled on an active object, drawn by every camera whose culling mask holds its layer, sorted by
// depth (farthest first), then sortingOrder, then creation.
#include "engine/core/Component.h"
#include "engine/core/StateHash.h"
#include "engine/render/Camera.h"

namespace engine {

class Renderer;

class Renderable : public Component {
public:
    ~Renderable() override;

    int sortingOrder = 0;

    // The point whose depth sorts it.
    virtual Vector3 SortingPosition() const;
    // Draws itself as the camera sees it.
    virtual void Draw(Renderer& renderer, const Camera::Projector& view) = 0;
    // Adds what its drawing depends on besides its object's placement and layer; false when that
    // cannot be told (it is then taken as changed every frame).
    virtual bool HashState(StateHash&) const { return false; }

    // Derived components that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
