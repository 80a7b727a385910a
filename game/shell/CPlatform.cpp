#include "game/shell/CPlatform.h"

void CPlatform::resetNodes(bool wenhao) {
    if (platform) platform->transform.localPosition = glm::vec3(0.0f);
    if (targetWall) targetWall->transform.localPosition = glm::vec3(0.0f);
    showQuestion(wenhao);
}

void CPlatform::showQuestion(bool on) {
    if (questionBox) questionBox->setActive(on);
}
