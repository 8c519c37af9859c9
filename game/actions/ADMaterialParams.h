#pragma once
// What the reward forms and the material popups are opened with: the reward (and its video
// alternative) and, for the popups, where the item sits on screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "framework/base/UserData.h"
#include "game/actions/AdAgents.h"
#include "game/data/MaterialString.h"

namespace Marova {

class AwardParams : public framework::UserData {
public:
    std::string RewardVideoType;  // reward name of the ad request
    MaterialItem item;            // the plain reward
    MaterialItem moreItem;        // the reward for watching a video
    RewardAdCallback m_callback;
    RewardAdCallback m_video_callback;
};

class ADMaterialParams : public framework::UserData {
public:
    AwardParams awardParams;
    engine::Vector3 uiPosition{0};
    bool isScreenPos = false;  // else a world point, projected by the main camera every frame
    std::int32_t sortingOrder = 0;  // 0 keeps the form group's order

    static std::shared_ptr<ADMaterialParams> getIns(engine::Vector3 worldPos, EnumMaterial materId,
                                                    std::int32_t matNumber, RewardAdCallback videoCallBack,
                                                    std::string videoType, bool isScreenPos = false,
                                                    std::int32_t sortingOrder = 0) {
        auto p = std::make_shared<ADMaterialParams>();
        p->awardParams.item = MaterialItem(materId, matNumber);
        p->awardParams.m_video_callback = std::move(videoCallBack);
        p->awardParams.RewardVideoType = std::move(videoType);
        p->uiPosition = worldPos;
        p->isScreenPos = isScreenPos;
        p->sortingOrder = sortingOrder;
        return p;
    }

    // An item that only shows something (a progress text): no amount, no video.
    static std::shared_ptr<ADMaterialParams> getItemIns(engine::Vector3 worldPos, EnumMaterial materId,
                                                        std::string itemTips, bool isScreenPos = false,
                                                        std::int32_t sortingOrder = 0) {
        auto p = getIns(worldPos, materId, 0, {}, {}, isScreenPos, sortingOrder);
        p->awardParams.item.tip = std::move(itemTips);
        return p;
    }
};

}  // namespace Marova
