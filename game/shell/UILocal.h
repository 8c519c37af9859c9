#pragma once
// Localises a form when it starts: every image and text below it (inactive ones included) whose
// object name is a dictionary key takes that key's sprite path or text. Others keep their design.
#include "engine/scene/Component.h"

namespace Marova {

class UILocal : public engine::Component {
    MAROVA_COMPONENT(UILocal)
public:
    void Start() override;
    void Localize();
};

}  // namespace Marova
