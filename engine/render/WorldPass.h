#pragma once
// The world part of the frame: every enabled camera in depth order draws the sprites and particles on
// its layers. Cameras and renderables list themselves here while enabled, so a frame scans no scene.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StateHash.h"

namespace engine {

class Camera;
class Renderable;
class Renderer;
class Texture;

class WorldPass : public Service {
public:
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Renderable* renderable);
    void Unregister(Renderable* renderable);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderable*>& renderables() const { return renderables_; }

    // Runs as the renderer's world pass.
    void Draw(Renderer& renderer);
    // The fingerprint of what Draw would draw now; false when some of it cannot be told.
    bool HashState(StateHash& h) const;

    // A soft white dot, the particles' default look (made once, needs the renderer).
    std::shared_ptr<Texture> DefaultParticleTexture();

private:
    struct Item {
        float depth;
        int order;
        int id;
        Renderable* renderable;
    };
    std::vector<Camera*> cameras_;
    std::vector<Renderable*> renderables_;
    // Reused every frame.
    std::vector<Camera*> drawCameras_;
    std::vector<Item> items_;
    std::shared_ptr<Texture> dot_;
};

}  // namespace engine
