#pragma once
// The level controller: created once by the main procedure, entered when the main scene has
// loaded, updated every frame after, cleared when the procedure is left. It hides every world
// part, puts the hero's body at its port, reveals the always-open parts and the parts behind every
// opened tile, places the tiles of the current region at once and the other regions one every
// 1.5 s, and turns the start event into the hero and the play camera.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "framework/event/FrameworkEvents.h"
#include "game/data/Enums.h"

namespace Marova {

class ShowEntityInLevelEventArgs;
class UnlockHexEventArgs;
class StartGameEventArgs;

class GameMain {
public:
    static constexpr float HexInterval = 1.5f;

    engine::Ref<engine::GameObject> role;
    engine::Ref<engine::GameObject> vcam1;
    engine::Ref<engine::GameObject> vcam2;
    engine::Ref<engine::GameObject> earth;
    std::map<std::int32_t, bool> m_mapInfo;
    std::array<EnumCity, 5> citySeq{EnumCity::ShallowSea, EnumCity::DeepSea, EnumCity::StormSea, EnumCity::BloodSea,
                                    EnumCity::ColdSea};
    int cityIndex = 0;
    float m_hexInterval = 0;
    bool m_initialized = false;

    GameMain() = default;
    ~GameMain();
    GameMain(const GameMain&) = delete;
    GameMain& operator=(const GameMain&) = delete;

    void OnEnter();
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    void Clear();

    void ShowRelateHexPart(const std::optional<std::string>& itemName, const std::vector<std::string>& extra,
                           std::int32_t cityId, const std::string& hexGuid, bool ignoreExtra);
    void ShowRelateHexPart(const std::optional<std::string>& itemName, std::int32_t cityId,
                           const std::string& hexGuid, bool ignoreExtra);
    void InitCityHex(std::int32_t cityId);
    void StartInitOtherCity();
    void ShowPlayer();

    void OnEntityShowSuccessful(void* sender, const framework::ShowEntitySuccessEventArgs& e);
    void OnShowEntityInLevel(void* sender, const ShowEntityInLevelEventArgs& e);
    void OnUnlockHexItem(void* sender, const UnlockHexEventArgs& e);
    void OnStartGame(void* sender, const StartGameEventArgs& e);

private:
    void InitCamera();
    void SetUp();
    void InitHexItems();

    bool subscribed_ = false;
};

}  // namespace Marova
