// The build order and the turning rule: which cube comes next, its colour, revealing it, and the
// turn that brings the next cube onto the line of fire. Nothing here fires or ends the level
// except through Finished once the last cube is built.
#include "game/level/MVVoxModel.h"

#include "game/level/YawMath.h"
#include "game/shell/GameEvents.h"

// Steps through the cubes in `sortVoxels` order with `iNext` as the cursor. showNext reveals the
// current cube, advances the cursor and either has turnAroundUpdate work out the next
// `voxelTurnTo` or ends the level. update then eases the model toward that rotation, while setRot
// applies it at once.
int MVVoxModel::cubeCount() const { return vox ? static_cast<int>(vox->voxelChunk.sortVoxels.size()) : 0; }

glm::vec3 MVVoxModel::currentObj() const {
    if (!vox || iNext < 0 || iNext >= cubeCount()) return glm::vec3(0.0f);
    return vox->voxelChunk.sortVoxels[iNext];
}

// Each cube owns 24 consecutive vertices, so cube 10 reads colour 240. Without a model or a valid
// index the last colour is returned again.
glm::vec4 MVVoxModel::getNext(int) {
    if (iNext == -1 || !vox || vox->voxelChunk.meshs.empty() || !vox->voxelChunk.meshs[0]) return lastGetColor;
    const auto& colors = vox->voxelChunk.meshs[0]->data.colors;
    const size_t v = static_cast<size_t>(24) * static_cast<size_t>(iNext);
    if (v < colors.size()) lastGetColor = colors[v];
    return lastGetColor;
}

void MVVoxModel::showNext() {
    if (iNext == -1 || boomed_ || returnMain || !vox) return;
    vox->voxelChunk.revealCube(iNext);
    iNext += 1;
    const int n = cubeCount();
    // Integer percentage, rounded down: 7 of 30 cubes give 23.
    prog = n > 0 ? iNext * 100 / n : 100;
    // Completes the turn for the cube just built before a new target replaces it.
    setRot();
    GameEvents::cubeRevealed.emit(CubeRevealed{iNext - 1, prog});
    if (iNext < n) {
        turnAroundUpdate();
    } else {
        prog = 100;
        Finished(LevelEndReason::Won);
    }
}

void MVVoxModel::setRot() {
    const glm::quat base = gameTfm ? gameTfm->transform.rotation() : glm::quat(1, 0, 0, 0);
    transform().setRotation(voxelTurnTo * base);
}

void MVVoxModel::turnAroundUpdate() {
    if (justShow) return;
    const glm::vec3 c = currentObj();
    floor = c.y;
    if (c.y != lastY) {
        lastY = c.y;
        newZ = true;
    }
    if (c.z != lastZ) {
        lastZ = c.z;
        newZ = true;
    }
    eng::Transform& t = transform();
    const glm::vec3 mf = yaw::flat(t.forward()), mr = yaw::flat(t.right());
    glm::vec3 d = yaw::flat(t.transformPoint(c) - t.position());
    // A cube on the turning axis has no direction, so it needs no turn.
    if (d == glm::vec3(0.0f)) d = mf;
    glm::quat turn;
    if (lastZ != 0.0f) {
        // Off the centre row the cube is lined up in front or behind, whichever is nearer, so the
        // turn stays within 90 degrees.
        const float s = glm::dot(d, mf) >= 0.0f ? 1.0f : -1.0f;
        fwd = static_cast<int>(s);
        turn = yaw::fromTo(d, s * mf);
        newDot = glm::dot(d, mr);
    } else if (newZ) {
        newZ = false;
        fwd = 1;
        turn = yaw::fromTo(d, mf);
        newDot = glm::dot(d, mr);
    } else {
        const float dr = glm::dot(d, mr);
        // Within a row at z 0, cubes across the centre use the opposite direction. If x -3 was
        // brought to the front, x 2 goes to the back, which is the same rotation, so the model
        // does not flip.
        const bool same = (dr < 0.0f && newDot < 0.0f) || (dr >= 0.0f && newDot >= 0.0f);
        const float s = static_cast<float>(same ? fwd : -fwd);
        turn = yaw::fromTo(d, s * mf);
    }
    const glm::vec3 lf = launcher ? launcher->transform.forward() : glm::vec3(0, 0, 1);
    voxelTurnTo = turn * yaw::fromTo(glm::vec3(0, 0, 1), lf);
}
