#pragma once
// A floating gain label: the material and "+amount"; it stays a moment and fades, and unless it
// keeps following its anchor it drifts upwards meanwhile.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "game/data/Enums.h"
#include "game/world/BaseBarItem.h"

namespace Marova {

class UIItem;

class GatherBarItem : public BaseBarItem {
    MAROVA_COMPONENT(GatherBarItem)
public:
    static constexpr float FloatUp = 200;
    static constexpr float FloatSeconds = 0.7f;

    UIItem* item = nullptr;  // the material view
    bool m_keepFollow = false;

    bool keepFollow() const override { return m_keepFollow; }
    void Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, EnumMaterial materid,
              std::int32_t number, bool keepFollow);
    void Reset() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;
    // Drifts up (unless following), then waits, fades and drops to the back.
    void Play();
    engine::Routine FadeCo();
};

}  // namespace Marova
