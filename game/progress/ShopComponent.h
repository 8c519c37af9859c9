#pragma once
// The shop record: one featured material per city, rolled again every 600 seconds.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/world/OrderedMap.h"

namespace Marova {

struct shopInfo {
    OrderedMap<EnumMaterial> cityFireMat;  // city id in decimal -> featured material
    std::int32_t freshTime = 0;
};

class ShopComponent : public engine::Component {
    MAROVA_COMPONENT(ShopComponent)
public:
    static constexpr std::int32_t freshLimit = 600;
    static constexpr std::int32_t upPricePercent = 18;

    void initShop();
    bool freshShop(bool force);
    const shopInfo& getShopInfo();

private:
    void Roll();
    void Save();

    shopInfo info;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
