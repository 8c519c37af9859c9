#pragma once
// The one place where the economy's rules are applied. Every action that spends or earns
// materials checks here, takes its cost from the bag, changes the owning store, fires its events
// (queued, in the order listed with each action) and answers a result code. Nothing changes before
// all checks of an action have passed. The same component runs the economy's periodic ticks and
// hosts the rewarded ads, the cooldown table and analytics (PlayerADAgents).
//
// Sections of the .cpp: helpers; followPlayer and grants; rank-ups; exchange, cities, lanes,
// sales; gathering; ticks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/actions/ActionData.h"
#include "game/actions/retMsg.h"
#include "game/actions/PlayerADAgents.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"
#include "game/progress/AdCooldownSource.h"
#include "game/world/EntityData.h"

namespace Marova {

class GatherMatEventArgs;
class MatTargetable;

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

    // The rewarded ads, the cooldown table and analytics; started with the dispatcher, stepped
    // each frame after the economy ticks.
    PlayerADAgents adAgents;
    void ShowRewardAD(const std::string& rewardName, RewardAdCallback callback) {
        adAgents.ShowRewardAD(rewardName, std::move(callback));
    }
    void ShowBannerAD() { adAgents.ShowBannerAD(); }
    bool IsBannerForm(std::string_view fullAssetName) const { return adAgents.IsBannerForm(fullAssetName); }
    void LogEvent(const std::string& eventName, const StatParams& eventParams) {
        adAgents.LogEvent(eventName, eventParams);
    }
    void SetCD(std::string_view key, float seconds) { adAgents.SetCD(key, seconds); }
    float GetRemainCD(std::string_view key) const { return adAgents.GetRemainCD(key); }
    bool IsCDAvailable(std::string_view key) const { return adAgents.IsCDAvailable(key); }
    template <ADKeyPart... E>
    static std::string CombineADKey(E... enumIds) {
        return PlayerADAgents::CombineADKey(enumIds...);
    }
    template <ADKeyPart... E>
    bool IsMarovaADAready(E... enumIds) {
        return adAgents.IsMarovaADAready(enumIds...);
    }
    template <ADKeyPart... E>
    void SetADCD(E... enums) {
        adAgents.SetADCD(enums...);
    }
    template <ADKeyPart... E>
    void SetADCD(float seconds, E... enums) {
        adAgents.SetADCD(seconds, enums...);
    }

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

    // The stores (the equipment double) read the running bonuses through this.
    struct Cooldowns : IAdCooldownSource {
        const CooldownTable* table = nullptr;
        bool IsCountingDown(std::string_view key) const override { return table && table->IsCountingDown(key); }
    };
    Cooldowns cooldowns_;
    bool started_ = false;
    bool subscribed_ = false;
    std::vector<MaterialItem> delivered_;  // scratch of the exchange tick
};

}  // namespace Marova
