#pragma once
// Stone reefs: each five-piece group of the model switches as one, so the whole group shows while
// any stock remains.
#include "game/world/Coral.h"

namespace Marova {

class Reef : public Coral {
    MAROVA_COMPONENT(Reef)
public:
    void initMatItem() override;
};

}  // namespace Marova
