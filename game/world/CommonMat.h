#pragma once
// Wood and oil: every direct child of the model is a part (the last child goes first), and an
// empty node hides its whole model.
#include "game/world/Coral.h"

namespace Marova {

class CommonMat : public Coral {
    MAROVA_COMPONENT(CommonMat)
public:
    void initMatItem() override;
    void UpdateMatParts() override;
};

}  // namespace Marova
