#pragma once
// The logo scene: chooses the language, shows the logo, then loads the main scene.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

class CLogo : public eng::Component {
public:
    // Resource path of the logo picture shown (the logo image itself is drawn by the UI layer).
    std::string logoPath;

    void awake() override;

private:
    eng::Seq begin();
};
