#pragma once
// Running exchange orders, one per product: units still to deliver and the clock of the unit
// being made. Times are wall-clock Unix seconds, so orders progress while the game is closed;
// the dispatcher's tick does the delivering.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"

namespace Marova {

struct ExchangeItem {
    EnumMaterial materId = EnumMaterial::None;
    std::int32_t total = 0;
    std::int32_t to = 0;
    std::int32_t lastExTime = 0;
    std::int32_t quickLastTime = 0;
};

class PlayerExchange : public engine::Component {
    MAROVA_COMPONENT(PlayerExchange)
public:
    void initExchange();
    bool addExchange(EnumMaterial materid, std::int32_t total);
    bool decExchange(EnumMaterial materid, std::int32_t num);
    ExchangeItem* getExchange(EnumMaterial materid);
    const std::vector<ExchangeItem>& getAllExchange() const { return toExchange; }
    // Paid for with a video, so it is saved at once.
    bool setQuickTime(EnumMaterial materid, std::int32_t time);
    int quickSpeed(EnumMaterial materid) const;
    float getPerMatSec(EnumMaterial materid) const;
    float exchangePro(EnumMaterial materid) const;
    // Units due now: all that remain when a unit takes no time, none while the clock reads
    // earlier than the last delivery.
    std::int32_t getDeliverable(EnumMaterial materid) const;

private:
    const ExchangeItem* Find(EnumMaterial materid) const;
    void Save();

    std::vector<ExchangeItem> toExchange;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
