#pragma once
// Monsters and pirates. The generator's object may carry the monster's patrol surface, rebuilt a
// second after the monster is shown.
#include <span>

#include "game/world/GenBase.h"

namespace Marova {

class MonsterGen : public GenBase {
    MAROVA_COMPONENT(MonsterGen)
public:
    enum class MonsterEntity : std::int32_t {
        None = 0, Pirate = 109, Snakehead = 150, Shark = 151, Octopus = 152, Godzilla = 153, DevilRay = 154,
    };
    static std::span<const EnumEntry> MonsterEntityEntries();

    EnumMonster monsterId{};
    MonsterEntity monsterEntity = MonsterEntity::None;

    void Start() override;
    void GenEntity(std::int32_t cityId) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
