#pragma once
// The transfer door's generator: its object is the door's scene object (the door reads its
// children and name). There is at most one door.
#include "game/world/GenBase.h"

namespace Marova {

class HexGen : public GenBase {
    MAROVA_COMPONENT(HexGen)
public:
    EnumCity cityId = EnumCity::None;  // authoring only

    void GenEntity(std::int32_t cityId) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
