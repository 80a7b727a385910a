#include "game/level/MVVoxelChunk.h"

#include <algorithm>

bool MVVoxelChunk::revealCube(int i) {
    if (i < 0 || i >= revealableCubes() || editVertices.size() != sourceVertices.size()) return false;
    const int first = 24 * i, last = first + 24;
    std::copy(sourceVertices.begin() + first, sourceVertices.begin() + last, editVertices.begin() + first);
    // A cube can straddle two meshes (the split happens between faces), so walk the meshes that
    // overlap [first, last); there are at most two and the walk stops at the second.
    int meshFirst = 0;
    for (auto& m : meshs) {
        const int n = m ? m->vertexCount() : 0;
        const int lo = std::max(first, meshFirst), hi = std::min(last, meshFirst + n);
        if (lo < hi) {
            std::copy(sourceVertices.begin() + lo, sourceVertices.begin() + hi,
                      m->data.vertices.begin() + (lo - meshFirst));
            m->markVerticesDirty(lo - meshFirst, hi - lo);
        }
        meshFirst += n;
        if (meshFirst >= last) break;
    }
    return true;
}
