#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class ShopComponent : public engine::Component {
    MAROVA_COMPONENT(ShopComponent)
public:
    void initShop() {}  // restores the shop stock; the stores issue fills it
};

}  // namespace Marova
