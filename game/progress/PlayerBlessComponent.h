#pragma once
// Blessings: opening a tile may grant a box of materials that can be claimed with a video before
// its time runs out. The time counts down only while the game runs; the seconds left are saved.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/progress/MultiADMaterialParams.h"

namespace Marova {

class DRHex;
class UnlockHexEventArgs;

class PlayerBlessComponent : public engine::Component {
    MAROVA_COMPONENT(PlayerBlessComponent)
public:
    float dt = 0;  // seconds towards the next countdown step

    void initHexBless();
    void OnUnlockHexItem(void* sender, const UnlockHexEventArgs& e);
    bool addHexBless(std::int32_t id, std::int32_t blessTime);
    bool removeHexBless(std::int32_t id, bool get);
    const std::vector<MultiADMaterialParams>& getHexMultiADMaterials();
    // Seconds left of the hex row's blessing, or -1 without one.
    std::int32_t GetSecondsLeft(std::int32_t id) const;
    const std::vector<std::pair<std::int32_t, std::int32_t>>& HexBlessData() const { return hexBlessData; }

    // The draw in 0..99 that decides a blessing (the shared random source unless replaced).
    std::function<int()> draw;

    void Update() override;
    void OnDestroy() override;

private:
    // The blessing's hex row; null with one error line per blessing (which stays saved).
    const DRHex* HexRow(std::int32_t id);
    void Save();

    std::vector<std::pair<std::int32_t, std::int32_t>> hexBlessData;  // hex row id -> seconds left
    std::vector<MultiADMaterialParams> hexMatParams;
    std::vector<std::int32_t> reported_;
    std::vector<std::int32_t> keysScratch_;
    bool subscribed_ = false;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
