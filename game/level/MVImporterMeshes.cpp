// The three mesh builds of MVImporter: build meshes, display meshes and individual cubes.
// It must not read VOX files (MVImporter.cpp does).
#include <algorithm>
#include <bit>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/MVImporter.h"
#include "game/level/MVOccupancy.h"
#include "game/level/MVVoxModelMesh.h"
#include "game/level/MVVoxModelVoxel.h"

namespace {

// Corner signs of each face's quad, relative to the cube centre; -1 picks the box's low edge,
// +1 its high edge on that axis.
constexpr int kCorner[6][4][3] = {
    {{+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1}},  // +x
    {{-1, -1, +1}, {-1, +1, +1}, {-1, +1, -1}, {-1, -1, -1}},  // -x
    {{+1, +1, +1}, {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}},  // +y
    {{+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {-1, -1, -1}},  // -y
    {{+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1}, {-1, -1, +1}},  // +z
    {{-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, {+1, -1, -1}},  // -z
};
const glm::vec3 kNormal[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

glm::vec3 cornerSign(int f, int k) { return glm::vec3(kCorner[f][k][0], kCorner[f][k][1], kCorner[f][k][2]); }

// Every quad's u runs from corner 1 to corner 2 and v from corner 2 to corner 3, so each face
// direction has one tangent; this is what a per-triangle tangent pass yields for these quads.
struct FaceTangents {
    glm::vec4 t[6];
    FaceTangents() {
        for (int f = 0; f < 6; ++f) {
            const glm::vec3 tu = glm::normalize(cornerSign(f, 1) - cornerSign(f, 0));
            const glm::vec3 tv = cornerSign(f, 2) - cornerSign(f, 1);
            t[f] = glm::vec4(tu, glm::dot(glm::cross(kNormal[f], tu), tv) < 0.0f ? -1.0f : 1.0f);
        }
    }
};
const FaceTangents kTangents;

// The normal and tangent of each face, once per corner.
struct Face4 {
    glm::vec3 normal[6][4];
    glm::vec4 tangent[6][4];
    Face4() {
        for (int f = 0; f < 6; ++f)
            for (int k = 0; k < 4; ++k) normal[f][k] = kNormal[f], tangent[f][k] = kTangents.t[f];
    }
};
const Face4 kFace4;

struct Quad {
    glm::vec3 lo, hi;  // the box whose face f the quad covers
    uint8_t face, color;
};

// Appends quads to the current mesh and starts a new one when one more quad would pass the limit.
class MeshAccumulator {
public:
    MeshAccumulator(const std::array<glm::vec4, 256>& palette, size_t totalQuads)
        : palette_(palette), quadsLeft_(totalQuads) {
        begin();
    }

    void quad(const Quad& q) {
        auto& m = cur_->data;
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        const int f = q.face, c = q.color;
        const glm::vec4 col = palette_[c - 1];
        const float u0 = (c - 1) / 256.0f, u1 = c / 256.0f;
        // Four corners at a time per attribute: one capacity check each instead of one per value.
        glm::vec3 pos[4];
        for (int k = 0; k < 4; ++k)
            pos[k] = glm::vec3(kCorner[f][k][0] < 0 ? q.lo.x : q.hi.x, kCorner[f][k][1] < 0 ? q.lo.y : q.hi.y,
                               kCorner[f][k][2] < 0 ? q.lo.z : q.hi.z);
        const glm::vec4 cols[4] = {col, col, col, col};
        const glm::vec2 uv[4] = {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}};
        m.vertices.insert(m.vertices.end(), pos, pos + 4);
        m.normals.insert(m.normals.end(), kFace4.normal[f], kFace4.normal[f] + 4);
        m.colors.insert(m.colors.end(), cols, cols + 4);
        m.tangents.insert(m.tangents.end(), kFace4.tangent[f], kFace4.tangent[f] + 4);
        m.uv.insert(m.uv.end(), uv, uv + 4);
        const uint32_t tri[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
        m.triangles.insert(m.triangles.end(), tri, tri + 6);
        --quadsLeft_;
        if (m.vertices.size() + 4 > static_cast<size_t>(MVImporter::kMaxVerticesPerMesh)) {
            close();
            begin();
        }
    }

    std::vector<std::shared_ptr<eng::Mesh>> finish() {
        // An empty model still gets its one (empty) mesh; a split that landed on the very last
        // quad leaves no empty mesh behind.
        if (cur_->vertexCount() > 0 || meshes_.empty()) close();
        return std::move(meshes_);
    }

private:
    void begin() {
        cur_ = std::make_shared<eng::Mesh>();
        const size_t quads = std::min<size_t>(quadsLeft_, MVImporter::kMaxVerticesPerMesh / 4);
        auto& m = cur_->data;
        m.vertices.reserve(quads * 4);
        m.normals.reserve(quads * 4);
        m.colors.reserve(quads * 4);
        m.uv.reserve(quads * 4);
        m.tangents.reserve(quads * 4);
        m.triangles.reserve(quads * 6);
    }
    void close() {
        cur_->name = std::to_string(meshes_.size());
        cur_->markAllDirty();
        meshes_.push_back(std::move(cur_));
    }

    const std::array<glm::vec4, 256>& palette_;
    size_t quadsLeft_;
    std::shared_ptr<eng::Mesh> cur_;
    std::vector<std::shared_ptr<eng::Mesh>> meshes_;
};

bool facesGenerated(const MVVoxelChunk& vc) {
    for (auto& f : vc.faces)
        if (f.colorIndices.sx != vc.voxels.sx || f.colorIndices.sy != vc.voxels.sy ||
            f.colorIndices.sz != vc.voxels.sz)
            return false;
    return true;
}

float voxelSize(float sizePerVox) { return sizePerVox > 0.0f ? sizePerVox : 0.1f; }

// Corner occlusion: each corner of a face is shaded by the three cubes that touch it in front
// of the face (two sides and the diagonal), against the whole model, so a cube revealed later
// already carries the shade its finished neighbours give it. The nine cells in front of a face
// make a 9-bit index, bit (du + 1) * 3 + (dv + 1) over the face's two other axes in x, y, z
// order; a table turns it into the shades of the four corners, two bits each.
struct CornerShades {
    uint8_t code[6][512];
    CornerShades() {
        for (int f = 0; f < 6; ++f) {
            const int axis = f / 2, ua = axis == 0 ? 1 : 0, va = axis == 2 ? 1 : 2;
            for (int plane = 0; plane < 512; ++plane) {
                auto filled = [&](glm::ivec3 o) { return (plane >> ((o[ua] + 1) * 3 + (o[va] + 1))) & 1; };
                int c = 0;
                for (int k = 0; k < 4; ++k) {
                    glm::ivec3 a(0), b(0);
                    bool first = true;
                    for (int i = 0; i < 3; ++i) {
                        if (i == axis) continue;
                        (first ? a : b)[i] = kCorner[f][k][i];
                        first = false;
                    }
                    const int s1 = filled(a), s2 = filled(b), d = filled(a + b);
                    c |= (s1 && s2 ? 3 : s1 + s2 + d) << (2 * k);
                }
                code[f][plane] = static_cast<uint8_t>(c);
            }
        }
    }
};
const CornerShades kCornerShades;
constexpr float kShade[4] = {1.0f, 0.8f, 0.64f, 0.5f};

// The 3 x 3 x 3 cells around a cube, read from the occupancy columns along z (nine reads instead
// of 27 bounds-checked cell lookups), in two layouts whose face planes are runs of bits:
// `x` has bit (dx + 1) * 9 + (dy + 1) * 3 + (dz + 1), `z` has bit (dz + 1) * 9 + (dx + 1) * 3 + (dy + 1).
struct Neighbourhood {
    uint32_t x = 0, z = 0;

    // The 9-bit index of the cells in front of face f.
    int plane(int f) const {
        switch (f) {
            case 0: return (x >> 18) & 511;
            case 1: return x & 511;
            case 2: return yPlane(6);
            case 3: return yPlane(0);
            case 4: return (z >> 18) & 511;
            default: return z & 511;
        }
    }
    int yPlane(int o) const { return ((x >> o) & 7) | ((x >> (o + 9)) & 7) << 3 | ((x >> (o + 18)) & 7) << 6; }
};

// Bits z - 1, z and z + 1 of a column of `words` 64-bit words, at bits 0, 1 and 2; 0 past its ends.
uint32_t columnBits3(const uint64_t* col, int words, int z) {
    const int w = z >> 6, b = z & 63;
    uint32_t r = static_cast<uint32_t>((col[w] >> b) & 3) << 1;
    if (b == 63 && w + 1 < words) r |= static_cast<uint32_t>(col[w + 1] & 1) << 2;
    if (b > 0)
        r |= static_cast<uint32_t>((col[w] >> (b - 1)) & 1);
    else if (w > 0)
        r |= static_cast<uint32_t>(col[w - 1] >> 63);
    return r;
}

Neighbourhood neighbourhood(const MVOccupancy& occ, int x, int y, int z) {
    static const uint64_t kEmpty[4] = {0, 0, 0, 0};  // a column off the grid (at most 256 cells)
    Neighbourhood n;
    for (int dx = 0; dx < 3; ++dx) {
        const bool xin = x + dx - 1 >= 0 && x + dx - 1 < occ.sx;
        for (int dy = 0; dy < 3; ++dy) {
            const bool in = xin && y + dy - 1 >= 0 && y + dy - 1 < occ.sy;
            const uint32_t b = columnBits3(in ? occ.alongZ(x + dx - 1, y + dy - 1) : kEmpty, occ.wz, z);
            const int j = dx * 3 + dy;
            n.x |= b << (dx * 9 + dy * 3);
            n.z |= (b & 1) << j | ((b >> 1) & 1) << (9 + j) | (b >> 2) << (18 + j);
        }
    }
    return n;
}

// The quads of one cube, gathered and then appended to the mesh arrays together: one copy per
// attribute and cube instead of a capacity check per value.
struct CubeQuads {
    glm::vec3 pos[24], normal[24];
    glm::vec4 color[24], tangent[24];
    glm::vec2 uv[24];
    float ao[24];
    uint32_t tri[36];
    int quads = 0;

    // Face F of the box [lo, hi]; `base` is the quad's first vertex in its mesh.
    template <int F>
    void add(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& col, int c, int shades, uint32_t base) {
        const int v = 4 * quads;
        for (int k = 0; k < 4; ++k) {
            pos[v + k] = glm::vec3(kCorner[F][k][0] < 0 ? lo.x : hi.x, kCorner[F][k][1] < 0 ? lo.y : hi.y,
                                   kCorner[F][k][2] < 0 ? lo.z : hi.z);
            normal[v + k] = kNormal[F];
            color[v + k] = col;
            tangent[v + k] = kTangents.t[F];
            ao[v + k] = kShade[(shades >> (2 * k)) & 3];
        }
        const float u0 = (c - 1) / 256.0f, u1 = c / 256.0f;
        uv[v] = {u0, 0.0f}, uv[v + 1] = {u1, 0.0f}, uv[v + 2] = {u1, 1.0f}, uv[v + 3] = {u0, 1.0f};
        // Split the quad along the diagonal whose corners are alike, or the occlusion shows as a
        // crease across the face.
        uint32_t* t = tri + 6 * quads;
        const float* a = ao + v;
        if (a[0] + a[2] < a[1] + a[3])
            t[0] = base + 1, t[1] = base + 2, t[2] = base + 3, t[3] = base + 3, t[4] = base, t[5] = base + 1;
        else
            t[0] = base, t[1] = base + 1, t[2] = base + 2, t[3] = base + 2, t[4] = base + 3, t[5] = base;
        ++quads;
    }
    void add(int f, const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& col, int c, int shades, uint32_t base) {
        switch (f) {
            case 0: return add<0>(lo, hi, col, c, shades, base);
            case 1: return add<1>(lo, hi, col, c, shades, base);
            case 2: return add<2>(lo, hi, col, c, shades, base);
            case 3: return add<3>(lo, hi, col, c, shades, base);
            case 4: return add<4>(lo, hi, col, c, shades, base);
            default: return add<5>(lo, hi, col, c, shades, base);
        }
    }
};

eng::GameObject* createChild(const std::string& name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::create(name, parent);
    go->transform.localPosition = glm::vec3(0);
    go->transform.localRotation = glm::quat(1, 0, 0, 0);
    go->transform.localScale = glm::vec3(1);
    return go;
}

// A merged rectangle in grid units, turned into a quad once their number (and so the mesh sizes)
// is known.
struct DisplayRect {
    uint8_t face, color, d, u, v;
    uint16_t w, h;  // up to 256
};
struct DisplayScratch {
    MVOccupancy occ;
    std::vector<DisplayRect> rects;
    std::vector<uint64_t> mask;
};

// Bits [u, u + n) of a row of 64-bit words, word by word.
uint64_t wordBits(int w, int u, int n) {
    const int lo = std::max(u, 64 * w) - 64 * w, hi = std::min(u + n, 64 * w + 64) - 64 * w;
    if (hi <= lo) return 0;
    return (hi - lo == 64 ? ~uint64_t{0} : ((uint64_t{1} << (hi - lo)) - 1)) << lo;
}
bool bitSet(const uint64_t* row, int u) { return (row[u >> 6] >> (u & 63)) & 1; }
bool allBitsSet(const uint64_t* row, int u, int n) {
    for (int w = u >> 6; w <= (u + n - 1) >> 6; ++w)
        if ((row[w] & wordBits(w, u, n)) != wordBits(w, u, n)) return false;
    return true;
}
void clearBits(uint64_t* row, int u, int n) {
    for (int w = u >> 6; w <= (u + n - 1) >> 6; ++w) row[w] &= ~wordBits(w, u, n);
}

eng::MeshRenderer* attachMesh(MVVoxelChunk& vc, eng::GameObject* go, std::shared_ptr<eng::Mesh> mesh,
                              const std::shared_ptr<eng::Material>& material) {
    auto* mr = go->addComponent<eng::MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->material = material;
    vc.meshfilter.emplace_back(mr);
    return mr;
}

}  // namespace

std::vector<std::shared_ptr<eng::Mesh>> MVImporter::BuildVoxelMeshes(MVMainChunk& chunk, float sizePerVox,
                                                                     glm::vec3 origin) {
    MVVoxelChunk& vc = chunk.voxelChunk;
    if (!facesGenerated(vc)) GenerateFaces(vc, false);
    const float s = voxelSize(sizePerVox), h = s / 2.0f;
    const uint8_t* faceCells[6];
    for (int f = 0; f < 6; ++f) faceCells[f] = vc.faces[f].colorIndices.cells.data();

    const std::vector<glm::ivec3> order = BuildOrder(vc);
    size_t totalQuads = 0;
    for (const glm::ivec3& p : order) {
        const size_t cell = vc.voxels.index(p.x, p.y, p.z);
        for (int f = 0; f < 6; ++f) totalQuads += faceCells[f][cell] != 0;
    }
    thread_local MVOccupancy occ;  // kept between loads: no fresh pages for every model
    occ.build(vc.voxels, false);

    // Every array is sized once from the quad count and written in one pass over the cubes.
    // A mesh closes when one more quad would pass the vertex limit.
    constexpr size_t kQuadsPerMesh = (kMaxVerticesPerMesh - 4) / 4 + 1;
    std::vector<std::shared_ptr<eng::Mesh>> meshes;
    size_t quadsLeft = totalQuads, inMesh = 0;
    eng::MeshData* d = nullptr;
    auto openMesh = [&] {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->name = std::to_string(meshes.size());
        const size_t quads = std::min(quadsLeft, kQuadsPerMesh), n = 4 * quads;
        d = &mesh->data;
        if (vc.justShow) d->vertices.reserve(n);
        d->normals.reserve(n);
        d->colors.reserve(n);
        d->uv.reserve(n);
        d->uv2.reserve(n);
        d->tangents.reserve(n);
        d->ao.reserve(n);
        d->triangles.reserve(6 * quads);
        meshes.push_back(std::move(mesh));
        inMesh = 0;
    };
    openMesh();
    vc.sortVoxels.clear();
    vc.sortVoxels.reserve(order.size());
    vc.sourceVertices.clear();
    vc.sourceVertices.reserve(4 * totalQuads);
    CubeQuads q;
    auto flush = [&] {
        const int n = 4 * q.quads;
        if (!n) return;
        vc.sourceVertices.insert(vc.sourceVertices.end(), q.pos, q.pos + n);
        if (vc.justShow) d->vertices.insert(d->vertices.end(), q.pos, q.pos + n);
        d->normals.insert(d->normals.end(), q.normal, q.normal + n);
        d->colors.insert(d->colors.end(), q.color, q.color + n);
        d->uv.insert(d->uv.end(), q.uv, q.uv + n);
        d->uv2.insert(d->uv2.end(), MVMainChunk::defaultUV.begin(), MVMainChunk::defaultUV.begin() + n);
        d->tangents.insert(d->tangents.end(), q.tangent, q.tangent + n);
        d->ao.insert(d->ao.end(), q.ao, q.ao + n);
        d->triangles.insert(d->triangles.end(), q.tri, q.tri + 6 * q.quads);
        q.quads = 0;
    };
    for (const glm::ivec3& p : order) {
        const glm::vec3 centre = (glm::vec3(p) - origin + 0.5f) * s;
        vc.sortVoxels.push_back(centre);
        const glm::vec3 lo = centre - h, hi = centre + h;
        const size_t cell = vc.voxels.index(p.x, p.y, p.z);
        const Neighbourhood nb = neighbourhood(occ, p.x, p.y, p.z);
        for (int f = 0; f < 6; ++f) {
            const int c = faceCells[f][cell];
            if (!c) continue;
            if (inMesh == kQuadsPerMesh) {
                flush();
                openMesh();
            }
            q.add(f, lo, hi, chunk.palatte[c - 1], c, kCornerShades.code[f][nb.plane(f)],
                  static_cast<uint32_t>(4 * inMesh));
            ++inMesh;
            --quadsLeft;
        }
        flush();
    }
    // Unless shown at once, every cube starts collapsed at the origin: nothing is drawn until
    // cubes are revealed. Tangents stay those of the full cubes, which reveals bring back.
    for (auto& m : meshes) {
        if (!vc.justShow) m->data.vertices.assign(m->data.normals.size(), glm::vec3(0));
        m->markAllDirty();
    }
    if (meshes.back()->vertexCount() > kVerticesWarning) eng::Log::warning("这个模型定点数量过大,可能存在问题!");
    if (vc.justShow)
        vc.editVertices = vc.sourceVertices;
    else
        vc.editVertices.assign(vc.sourceVertices.size(), glm::vec3(0));
    vc.meshs = meshes;
    return meshes;
}

std::vector<int> MVImporter::BuildMeshVertexCounts(const MVVoxelChunk& vc) {
    const bool haveFaces = facesGenerated(vc);
    std::vector<int> counts{0};
    for (const glm::ivec3& p : BuildOrder(vc)) {
        const size_t cell = vc.voxels.index(p.x, p.y, p.z);
        for (int f = 0; f < 6; ++f) {
            if (!(haveFaces ? vc.faces[f].colorIndices.cells[cell] : vc.voxels.cells[cell])) continue;
            counts.back() += 4;
            if (counts.back() + 4 > kMaxVerticesPerMesh) counts.push_back(0);
        }
    }
    if (counts.size() > 1 && counts.back() == 0) counts.pop_back();
    return counts;
}

std::vector<eng::GameObject*> MVImporter::CreateVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                             std::shared_ptr<eng::Material> material,
                                                             float sizePerVox) {
    return CreateVoxelObjects(chunk, parent, std::move(material), sizePerVox,
                              glm::vec3(chunk.voxelChunk.sizeX() / 2.0f, 0.0f, chunk.voxelChunk.sizeZ() / 2.0f));
}

std::vector<eng::GameObject*> MVImporter::CreateVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                             std::shared_ptr<eng::Material> material,
                                                             float sizePerVox, glm::vec3 origin) {
    if (!material) material = DefaultMaterial(chunk);
    MVVoxelChunk& vc = chunk.voxelChunk;
    const auto meshes = BuildVoxelMeshes(chunk, sizePerVox, origin);
    std::vector<eng::GameObject*> objects;
    for (size_t i = 0; i < meshes.size(); ++i) {
        eng::GameObject* go = createChild(std::to_string(i), parent);
        attachMesh(vc, go, meshes[i], material);
        go->addComponent<MVVoxModelMesh>();
        objects.push_back(go);
    }
    return objects;
}

std::vector<eng::GameObject*> MVImporter::CreateIndividualVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                                       std::shared_ptr<eng::Material> material,
                                                                       float sizePerVox) {
    return CreateIndividualVoxelObjects(
        chunk, parent, std::move(material), sizePerVox,
        glm::vec3(chunk.voxelChunk.sizeX() / 2.0f, 0.0f, chunk.voxelChunk.sizeZ() / 2.0f));
}

std::vector<eng::GameObject*> MVImporter::CreateIndividualVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                                       std::shared_ptr<eng::Material> material,
                                                                       float sizePerVox, glm::vec3 origin) {
    if (!material) material = DefaultMaterial(chunk);
    MVVoxelChunk& vc = chunk.voxelChunk;
    const float s = voxelSize(sizePerVox), h = s / 2.0f;
    vc.sortVoxels.clear();
    vc.meshs.clear();
    std::vector<eng::GameObject*> objects;
    for (const glm::ivec3& p : BuildOrder(vc)) {
        const int c = vc.voxels.at(p.x, p.y, p.z);
        const glm::vec3 centre = (glm::vec3(p) - origin + 0.5f) * s;
        vc.sortVoxels.push_back(centre);

        auto mesh = std::make_shared<eng::Mesh>();
        mesh->name = "voxel";
        auto& d = mesh->data;
        const glm::vec4 col = chunk.palatte[c - 1];
        // Every vertex samples the centre of the cube's palette texel.
        const glm::vec2 uv((c - 0.5f) / 256.0f, 0.5f);
        for (int f = 0; f < 6; ++f) {
            const uint32_t base = static_cast<uint32_t>(d.vertices.size());
            for (int k = 0; k < 4; ++k) {
                d.vertices.push_back(cornerSign(f, k) * h);
                d.normals.push_back(kNormal[f]);
                d.colors.push_back(col);
                d.uv.push_back(uv);
                d.tangents.push_back(kTangents.t[f]);
            }
            for (uint32_t t : {0u, 1u, 2u, 2u, 3u, 0u}) d.triangles.push_back(base + t);
        }
        mesh->markAllDirty();

        eng::GameObject* go = eng::GameObject::create(std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                                          std::to_string(p.z),
                                                      parent);
        go->transform.localPosition = centre;
        go->transform.localRotation = glm::quat(1, 0, 0, 0);
        go->transform.localScale = glm::vec3(1);
        attachMesh(vc, go, mesh, material);
        go->addComponent<MVVoxModelVoxel>();
        go->setActive(false);
        vc.meshs.push_back(std::move(mesh));
        objects.push_back(go);
    }
    return objects;
}

std::vector<std::shared_ptr<eng::Mesh>> MVImporter::BuildDisplayMeshes(const MVMainChunk& chunk, float sizePerVox,
                                                                       DisplayStats* stats) {
    // The face grids are the cubes' colours with hidden faces removed (or all six faces, for
    // build meshes), so the visible faces come straight from the voxels, a row of bits at a time:
    // a face shows where a cube is and its neighbour in that direction is not.
    const MVGrid3& vox = chunk.voxelChunk.voxels;
    // Scratch kept between calls: an island builds up to 30 models in a row, and fresh pages for
    // the bit rows and rectangles cost more than filling them.
    thread_local DisplayScratch scratch;
    MVOccupancy& occ = scratch.occ;
    occ.build(vox, true);
    const uint8_t* cells = vox.cells.data();
    const size_t sy = static_cast<size_t>(vox.sy), sz = static_cast<size_t>(vox.sz);
    const float s = voxelSize(sizePerVox);
    const glm::vec3 origin(vox.sx / 2.0f, vox.sy / 2.0f, vox.sz / 2.0f);

    std::vector<DisplayRect>& rects = scratch.rects;
    rects.clear();
    long long area = 0;
    std::vector<uint64_t>& mask = scratch.mask;
    for (int f = 0; f < 6; ++f) {
        // Slices d along the face's axis a; in a slice, rows v along the second in-plane axis and
        // bits u along the first: merging runs along u first, as it always has.
        const int a = f / 2, ua = a == 0 ? 1 : 0, va = a == 2 ? 1 : 2;
        const int nd = vox.length(a), nu = vox.length(ua), nv = vox.length(va);
        const int step = f % 2 == 0 ? 1 : -1;
        const int W = a == 0 ? occ.wy : occ.wx;
        auto bitsRow = [&](int d, int v) { return a == 0 ? occ.alongY(d, v) : a == 1 ? occ.alongX(d, v) : occ.alongX(v, d); };
        // Grid index of slice d, row v, bit u: d * strideD + v * strideV + u * strideU.
        const size_t strideD = a == 0 ? sy * sz : a == 1 ? sz : 1;
        const size_t strideV = a == 2 ? sz : 1;
        const size_t strideU = a == 0 ? sz : sy * sz;
        mask.assign(static_cast<size_t>(nv) * W, 0);
        for (int d = 0; d < nd; ++d) {
            const bool hasNext = d + step >= 0 && d + step < nd;
            uint64_t any = 0;
            for (int v = 0; v < nv; ++v) {
                const uint64_t* row = bitsRow(d, v);
                const uint64_t* next = hasNext ? bitsRow(d + step, v) : nullptr;
                for (int w = 0; w < W; ++w) any |= mask[v * W + w] = row[w] & ~(next ? next[w] : 0);
            }
            if (!any) continue;
            for (int v = 0; v < nv; ++v) {
                uint64_t* mrow = &mask[v * W];
                const size_t rowBase = d * strideD + v * strideV;
                for (int w = 0; w < W; ++w)
                    while (mrow[w]) {
                        const int u = w * 64 + std::countr_zero(mrow[w]);
                        const uint8_t c = cells[rowBase + u * strideU];
                        int wd = 1;
                        while (u + wd < nu && bitSet(mrow, u + wd) && cells[rowBase + (u + wd) * strideU] == c) ++wd;
                        int ht = 1;
                        for (; v + ht < nv; ++ht) {
                            if (!allBitsSet(&mask[(v + ht) * W], u, wd)) break;
                            const uint8_t* first = cells + rowBase + ht * strideV + u * strideU;
                            int k = 0;
                            while (k < wd && first[k * strideU] == c) ++k;
                            if (k < wd) break;
                        }
                        for (int k = 0; k < ht; ++k) clearBits(&mask[(v + k) * W], u, wd);
                        rects.push_back({static_cast<uint8_t>(f), c, static_cast<uint8_t>(d), static_cast<uint8_t>(u),
                                         static_cast<uint8_t>(v), static_cast<uint16_t>(wd), static_cast<uint16_t>(ht)});
                        area += static_cast<long long>(wd) * ht;
                    }
            }
        }
    }
    MeshAccumulator acc(chunk.palatte, rects.size());
    for (const DisplayRect& r : rects) {
        const int a = r.face / 2, ua = a == 0 ? 1 : 0, va = a == 2 ? 1 : 2;
        glm::vec3 lo(0.0f), hi(0.0f);
        lo[a] = static_cast<float>(r.d), hi[a] = static_cast<float>(r.d + 1);
        lo[ua] = static_cast<float>(r.u), hi[ua] = static_cast<float>(r.u + r.w);
        lo[va] = static_cast<float>(r.v), hi[va] = static_cast<float>(r.v + r.h);
        acc.quad({(lo - origin) * s, (hi - origin) * s, r.face, r.color});
    }
    if (stats) *stats = {static_cast<int>(rects.size()), area};
    return acc.finish();
}

std::vector<eng::GameObject*> MVImporter::CreateVoxelOBJ(MVMainChunk& chunk, eng::Transform* parent,
                                                         std::shared_ptr<eng::Material> material, float sizePerVox) {
    if (!material) material = DefaultMaterial(chunk);
    MVVoxelChunk& vc = chunk.voxelChunk;
    const auto meshes = BuildDisplayMeshes(chunk, sizePerVox);
    std::vector<eng::GameObject*> objects;
    for (size_t i = 0; i < meshes.size(); ++i) {
        eng::GameObject* go = createChild("VoxelMesh (" + std::to_string(i) + ")", parent);
        attachMesh(vc, go, meshes[i], material);
        go->addComponent<MVVoxModelMesh>();
        objects.push_back(go);
    }
    vc.meshs = meshes;
    return objects;
}
