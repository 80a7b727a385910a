#pragma once
// The render seam: one backend draws the current scene (every camera by depth, then the UI draw
// list) each frame. The GL backend draws for real; the null backend serves headless runs with
// the same scene and logic and draws nothing.
// Owns the seam and the render list; a backend must not change the scene it draws.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace eng {

class Scene;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class LineRenderer;
namespace ui {
struct UiDrawList;
}

// What a frame draws, gathered in one walk of the scene.
struct RenderList {
    struct MeshItem {
        const MeshRenderer* renderer;
        glm::mat4 model;
        unsigned layerBit;
    };
    std::vector<MeshItem> meshes;
    std::vector<const ParticleSystem*> particles;
    std::vector<const TrailRenderer*> trails;
    std::vector<const LineRenderer*> lines;
    std::vector<const Light*> lights;  // directional first
    std::vector<Camera*> cameras;      // by depth

    void clear();
    // Active objects and enabled components only.
    void collect(Scene& scene);
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int uploadedVertices = 0;  // vertex data sent this frame
    // The frame buffers and shadow map the backend holds for the game (in a software driver
    // they are the driver's heap): colour and depth, multisampled or not, 4 bytes a sample.
    long long targetBytes = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool isNull() const = 0;
    // Draws the current scene and `ui` (may be null) into the frame of `width` x `height`.
    virtual void renderFrame(int width, int height, const ui::UiDrawList* ui) = 0;
    // The last frame, rows top to bottom; false without pixels (null backend).
    virtual bool readFrame(Image& out) = 0;
    const FrameStats& stats() const { return stats_; }

protected:
    FrameStats stats_;
};

class NullRenderer : public RenderBackend {
public:
    bool isNull() const override { return true; }
    void renderFrame(int, int, const ui::UiDrawList*) override {}
    bool readFrame(Image&) override { return false; }
};

}  // namespace eng
