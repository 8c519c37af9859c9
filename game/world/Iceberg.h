#pragma once
// Icebergs: the pieces of the model's own five-piece groups switch; deeper groups are not searched.
#include "game/world/Coral.h"

namespace Marova {

class Iceberg : public Coral {
    MAROVA_COMPONENT(Iceberg)
public:
    void initMatItem() override;
};

}  // namespace Marova
