#pragma once
// CPU-side mesh. The render backend uploads it and re-uploads only the vertex range marked
// dirty since the last upload (a revealed cube touches 24 vertices, not the whole mesh).
// Owns the CPU copy and its dirty range; GPU buffers are the backend's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Tracked.h"

namespace eng {

struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  // 0..1
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2;
    std::vector<glm::vec4> tangents;
    std::vector<float> ao;  // ambient occlusion per vertex, 1 open .. 0 buried; empty: all open
    std::vector<uint32_t> triangles;
};

class Mesh : public Object, public Tracked<Mesh> {
public:
    Mesh() { ++live_; }
    ~Mesh() override { --live_; }
    // Meshes alive now (the soak run watches it for leaks).
    static int liveCount() { return live_; }

    std::string name;
    MeshData data;

    int vertexCount() const { return static_cast<int>(data.vertices.size()); }

    // Whole mesh changed (topology or all attributes).
    void markAllDirty() {
        allDirty_ = true;
        ++version_;
    }
    // Vertices [first, first + count) changed; merged into one range until uploaded.
    void markVerticesDirty(int first, int count) {
        if (count <= 0) return;
        if (dirtyCount_ == 0) {
            dirtyFirst_ = first;
            dirtyCount_ = count;
        } else {
            const int lo = std::min(dirtyFirst_, first);
            const int hi = std::max(dirtyFirst_ + dirtyCount_, first + count);
            dirtyFirst_ = lo;
            dirtyCount_ = hi - lo;
        }
        ++version_;
    }
    bool allDirty() const { return allDirty_; }
    int dirtyFirst() const { return dirtyFirst_; }
    int dirtyCount() const { return dirtyCount_; }
    unsigned version() const { return version_; }
    void clearDirty() {
        allDirty_ = false;
        dirtyFirst_ = dirtyCount_ = 0;
    }

    // A mesh of ground lying flat (every normal up, one uv, one tangent) from its positions,
    // colours and triangles.
    static std::shared_ptr<Mesh> flat(std::string name, MeshData d) {
        d.normals.assign(d.vertices.size(), glm::vec3(0, 1, 0));
        d.uv.assign(d.vertices.size(), glm::vec2(0.5f));
        d.tangents.assign(d.vertices.size(), glm::vec4(1, 0, 0, 1));
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::move(name);
        mesh->data = std::move(d);
        mesh->markAllDirty();
        return mesh;
    }

    // Backend slot (GPU buffers); owned and freed by the render backend.
    std::shared_ptr<void> gpu;

private:
    static inline int live_ = 0;
    bool allDirty_ = true;
    int dirtyFirst_ = 0, dirtyCount_ = 0;
    unsigned version_ = 1;
};

}  // namespace eng
