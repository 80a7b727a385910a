/*
 * Keeps one camera object with a textured quad as its child and re-aims both on every start. The
 * first start builds them; a later one, even after a stop, reuses them, moving the camera,
 * resizing the quad and swapping its picture. Stopping deactivates the camera object instead of
 * destroying it, and running() reads that same active flag, so no separate state has to be kept in
 * step.
 */
#include "engine/platform/ArSession.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

Ref<GameObject>& session() {
    static Ref<GameObject> s;
    return s;
}

std::shared_ptr<Mesh> backdropQuad() {
    auto m = std::make_shared<Mesh>();
    MeshData& d = m->data;
    d.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    d.normals.assign(4, glm::vec3(0, 0, -1));
    d.colors.assign(4, glm::vec4(1.0f));
    d.uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    d.uv2.assign(4, glm::vec2(0.0f));
    d.tangents.assign(4, glm::vec4(1, 0, 0, 1));
    // Both windings: the picture shows whichever way the backend culls.
    d.triangles = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};
    m->markAllDirty();
    return m;
}

}  // namespace

void ArSession::start(const glm::vec3& target, float distance, std::shared_ptr<Texture> cameraImage) {
    GameObject* cam = session().get();
    if (!cam) {
        cam = GameObject::create("ARCamera");
        auto* c = cam->addComponent<Camera>();
        c->fieldOfView = 60.0f;
        c->nearClipPlane = 0.01f;
        c->farClipPlane = 100.0f;
        c->depth = 10.0f;
        c->backgroundColor = glm::vec4(0.2f, 0.2f, 0.22f, 1.0f);
        GameObject* back = GameObject::create("CameraImage", &cam->transform);
        auto* r = back->addComponent<MeshRenderer>();
        r->mesh = backdropQuad();
        r->material = std::make_shared<Material>("unlit");
        session() = Ref<GameObject>(cam);
    }
    // Slightly above the table, looking down at the model.
    cam->transform.setPosition(target + distance * glm::normalize(glm::vec3(0.0f, 0.45f, -1.0f)));
    cam->transform.lookAt(target);
    if (Transform* back = cam->transform.find("CameraImage")) {
        // Far behind the model, filling the view at the screen's shape.
        const float far = distance * 4.0f;
        // Height of the view at that depth. The 30 degrees are half the camera's fieldOfView of
        // 60, so the two must change together: with distance 0.5, far is 2 and h is about 2.31.
        // The quad also has to stay inside farClipPlane, which holds for distances below 25.
        const float h = 2.0f * far * std::tan(glm::radians(30.0f));
        const Camera* c = cam->getComponent<Camera>();
        // Without a picture, pic takes this value and is divided by below, so the floor of 0.1
        // keeps it above zero.
        const float aspect = c ? std::max(c->aspect(), 0.1f) : 0.5625f;
        // Cover the whole view, keeping the picture's own shape.
        const float pic = cameraImage && cameraImage->height() > 0
                              ? static_cast<float>(cameraImage->width()) / static_cast<float>(cameraImage->height())
                              : aspect;
        // Works out as aspect / pic, but at least 1. A 1.5 picture in a view of aspect 2 grows by
        // 1.33 and overflows top and bottom; in a view of aspect 0.5 it stays at 1 and overflows
        // the sides.
        const float grow = std::max(1.0f, h * aspect / (h * pic));
        back->localPosition = glm::vec3(0, 0, far);
        // The extra 2% pushes the quad's edges just outside the view, so rounding cannot leave a
        // strip of background.
        back->localScale = glm::vec3(h * pic * grow * 1.02f, h * grow * 1.02f, 1.0f);
        if (auto* r = back->gameObject()->getComponent<MeshRenderer>())
            if (r->material) r->material->setTexture("_MainTex", std::move(cameraImage));
    }
    cam->setActive(true);
}

void ArSession::stop() {
    if (GameObject* cam = session().get()) cam->setActive(false);
}

bool ArSession::running() {
    GameObject* cam = session().get();
    return cam && cam->activeSelf();
}

GameObject* ArSession::camera() { return session().get(); }

}  // namespace eng
