#pragma once
// Scene-authoring helper: renames the children of the scene object that has this object's name to
// that name + "_" + index, so generated layouts get stable paths.
#include "engine/scene/Component.h"

namespace Marova {

class FormatNode : public engine::Component {
    MAROVA_COMPONENT(FormatNode)
public:
    void Format();
};

}  // namespace Marova
