#pragma once
// The player action dispatcher's ad side: the rewarded-ad request (one pending request at a time),
// the cooldown table, the analytics agent and the banner. The dispatcher owns one, starts it when
// it starts and, each frame after its economy ticks, runs RefreshCD(elapsed) then RefreshAD().
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/actions/ADTypes.h"
#include "game/actions/AdAgents.h"
#include "game/actions/CooldownTable.h"
#include "game/actions/StatAgents.h"

namespace Marova {

class PlayerADAgents {
public:
    static constexpr const char* DebugRewardTip = "Dubug:广告奖励";
    static constexpr const char* NoADTip = "暂无广告";
    static constexpr const char* ServiceSettingsAsset = "Assets/Main/Config/Services.json";
    // Default of SetADCD without a duration, in seconds.
    static inline float AD_CD = 2;

    std::unique_ptr<BaseAdAgent> adAgent;
    std::unique_ptr<BaseStatAgent> statAgent;
    RewardAdCallback m_callback;
    StatParams tmp_params;
    CooldownTable cd;
    std::vector<std::string> m_banner_forms;
    // A debug switch set on the dispatcher in the scene: every ad is granted at once.
    bool DEBUGMODE = false;

    // InitStats, InitAD, InitCommercial, in that order.
    void Start();
    void InitStats();
    void InitAD();
    void InitCommercial();
    bool IsBannerForm(std::string_view fullAssetName) const;

    void ShowRewardAD(const std::string& rewardName, RewardAdCallback callback);
    // Calls the pending feature back once the agent reports the reward.
    void RefreshAD();
    void ShowBannerAD();
    void LogEvent(const std::string& eventName, const StatParams& eventParams);

    void SetCD(std::string_view key, float seconds) { cd.SetCD(key, seconds); }
    float GetRemainCD(std::string_view key) const { return cd.GetRemainCD(key); }
    bool IsCDAvailable(std::string_view key) const { return cd.IsCDAvailable(key); }
    void RefreshCD(float elapseSeconds) { cd.RefreshCD(elapseSeconds); }
    // The dispatcher's per-frame hook, after its economy ticks.
    void Tick(float elapseSeconds) {
        RefreshCD(elapseSeconds);
        RefreshAD();
    }

    template <ADKeyPart... E>
    static std::string CombineADKey(E... enumIds) {
        return CooldownTable::CombineADKey(enumIds...);
    }
    template <ADKeyPart... E>
    static std::string& CombineADKey(std::string& builder, E... enumIds) {
        return CooldownTable::CombineADKey(builder, enumIds...);
    }
    template <ADKeyPart... E>
    bool IsMarovaADAready(E... enumIds) {
        return cd.IsMarovaADAready(enumIds...);
    }
    template <ADKeyPart... E>
    void SetADCD(E... enums) {
        SetADCD(AD_CD, enums...);
    }
    template <ADKeyPart... E>
    void SetADCD(float seconds, E... enums) {
        SetCD(CooldownTable::CombineADKey(keyBuilder_, enums...), seconds);
    }

private:
    // Editor-resource mode: the fallback agents and instant debug grants.
    static bool EditorMode();
    std::string keyBuilder_;
};

}  // namespace Marova
