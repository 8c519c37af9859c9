#pragma once
// Resource nodes. The first segment of the generator object's name ("Coral" of "Coral_3_3")
// picks the node's logic and its material.
#include <span>
#include <string_view>

#include "game/world/GenBase.h"

namespace Marova {

class MatGen : public GenBase {
    MAROVA_COMPONENT(MatGen)
public:
    // The entity types a resource generator may show (None: use entityId).
    enum class MatEntity : std::int32_t {
        None = 0, RedFish = 101, YellowFish = 102, Coral = 103, Box = 104, Reef = 105, Petrol = 106, Ice = 108,
        CoinBox = 121, StormRedFish = 900, BloodSeaFish = 901, ColdSeaFish = 902, DeepSeaCoinBox = 910,
        StormSeaCoinBox = 911, BloodSeaCoinBox = 912, ColdSeaCoinBox = 913, VolcanoSeaCoinBox = 914,
        BermudaSeaCoinBox = 915,
    };
    static std::span<const EnumEntry> MatEntityEntries();

    struct Kind {
        std::string_view prefix;
        std::string_view logic;
        EnumMaterial material;
    };
    // The logic and material for a name, or null when its first segment names no node kind.
    static const Kind* KindOf(std::string_view objectName);

    MatEntity matEntity = MatEntity::None;

    void GenEntity(std::int32_t cityId) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
