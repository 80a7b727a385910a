#include "game/shell/CPlatform.h"

void CPlatform::resetNodes(bool wenhao) {
    if (platform) platform->transform.localPosition = glm::vec3(0.0f);
    // The line of fire belongs to play: a level's start shows it, a
    // platform laid out for the lobby or a mission starts without it.
    if (targetWall) {
        targetWall->transform.localPosition = glm::vec3(0.0f);
        targetWall->setActive(false);
    }
    showQuestion(wenhao);
}

void CPlatform::showQuestion(bool on) {
    if (questionBox) questionBox->setActive(on);
}
