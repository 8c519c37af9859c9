#pragma once
// The one place where the economy's rules are applied. Every action that spends or earns
// materials checks here, takes its cost from the bag, changes the owning store, fires its events
// (queued, in the order listed with each action) and answers a result code. Nothing changes before
// all checks of an action have passed. The same component runs the economy's periodic ticks.
//
// Sections of the .cpp: helpers; followPlayer and grants; rank-ups; exchange, cities, lanes,
// sales; gathering; ticks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/actions/ActionData.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"
#include "game/world/EntityData.h"

namespace Marova {

class GatherMatEventArgs;
class MatTargetable;

// The ad side of the dispatcher's frame: the cooldown countdown and the rewarded-video check.
// Installed by the ad agents; without them the frame runs the economy ticks only.
class IActionAdTick {
public:
    virtual ~IActionAdTick() = default;
    virtual void RefreshCD(float elapseSeconds) = 0;
    virtual void RefreshAD() = 0;
};

class PlayerActionComponent : public engine::Component {
    MAROVA_COMPONENT(PlayerActionComponent)
public:
    static constexpr std::int64_t ExchangeEveryFrames = 30;
    static constexpr std::int64_t LaneProduceEveryFrames = 300;
    static constexpr std::int64_t RestockEveryFrames = 65;
    static constexpr std::int64_t ShopRefreshEveryFrames = 61;

    // The floating gain label of the world bars (anchor, material, amount). Until the bars are
    // built nothing is shown.
    using GainBarHook = std::function<void(const std::shared_ptr<EntityDataFollower>&, EnumMaterial, std::int32_t)>;
    static GainBarHook showGainBar;

    retMsg upHeroRank();
    retMsg upEquipRank(EnumFarmEquip equipType);
    // The anchor of tips, bars and particles at the hero: follows the hero entity (999); world up
    // × upNumber, replaced by the hero's forward × followNum when that is above 0. entityId 0
    // takes a fresh serial id.
    std::shared_ptr<EntityDataFollower> followPlayer(float followNum, float upNumber, int entityType, int entityId);
    void getMatialItem(const MaterialItem& item);
    void getMatialItem(const std::vector<MaterialItem>& items, std::int32_t doubleNum);
    void fightGetMat(const std::string& matInfo);
    retMsg getADMat(MatTargetable* logic);
    void playerGatherMat(void* sender, const GatherMatEventArgs& e);
    retMsg exchangeMat(EnumMaterial materid, std::int32_t number);
    retMsg quickExchangeTime(EnumMaterial materid, std::int32_t sec);
    retMsg unLockCity(EnumCity cityId);
    retMsg unLockShipLane(EnumCity cityId);
    retMsg upGradeCity(EnumCity cityId, EnumCityProp propId);
    retMsg doGetLanMat(std::int32_t multiple);
    retMsg sellMatials(EnumCity cityId, EnumMaterial matid, std::int32_t number);
    std::int32_t consumeMaterial(EnumMaterial materialId, std::int32_t number);

    // The frame's work: the four economy ticks on their frame-count multiples (once the stores are
    // restored from the save), then the ad tick.
    void Tick(std::int64_t frameCount, float elapseSeconds);
    void doExchange();
    void doLaneProduce();

    void SetAdTick(IActionAdTick* adTick) { adTick_ = adTick; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool StoresRestored();
    // True when the bag holds every entry of cost, counted per material; an empty or unreadable
    // cost is never affordable. need receives the parsed list.
    bool CanPay(const std::string& cost, std::vector<MaterialItem>& need) const;
    void Pay(const std::vector<MaterialItem>& need);
    void ShowRankUpParticle(EnumEntity type);
    engine::Routine ShowGainBars(std::vector<MaterialItem> items);

    IActionAdTick* adTick_ = nullptr;
    bool subscribed_ = false;
    std::vector<MaterialItem> delivered_;  // scratch of the exchange tick
};

}  // namespace Marova
