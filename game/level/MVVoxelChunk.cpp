#include "game/level/MVVoxelChunk.h"

#include <algorithm>

bool MVVoxelChunk::revealCube(int i) {
    if (i < 0 || i >= revealableCubes() || editVertices.size() != sourceVertices.size()) return false;
    const int first = 24 * i, last = first + 24;
    std::copy(sourceVertices.begin() + first, sourceVertices.begin() + last, editVertices.begin() + first);
    // Every build mesh but the last holds the same number of vertices (each closes at the same
    // limit), so the mesh of vertex `first` is found by one division. A cube can straddle two
    // meshes (the split happens between faces): then the next mesh gets the rest.
    if (meshs.empty() || !meshs[0] || meshs[0]->vertexCount() <= 0) return true;
    const int perMesh = meshs[0]->vertexCount();
    const int count = static_cast<int>(meshs.size());
    for (int k = std::min(first / perMesh, count - 1); k < count && k * perMesh < last; ++k) {
        auto& m = meshs[k];
        const int meshFirst = k * perMesh, n = m ? m->vertexCount() : 0;
        const int lo = std::max(first, meshFirst), hi = std::min(last, meshFirst + n);
        if (lo < hi) {
            std::copy(sourceVertices.begin() + lo, sourceVertices.begin() + hi,
                      m->data.vertices.begin() + (lo - meshFirst));
            m->markVerticesDirty(lo - meshFirst, hi - lo);
        }
    }
    return true;
}
