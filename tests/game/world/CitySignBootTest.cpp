#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BootedWorld.h"
#include "tests/common/TempPath.h"
#include "app/runner/ScriptInputs.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/uiform/UIFormLogic.h"
#include "framework/uiform/UIManager.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerShipLane.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/CitySignComponent.h"
#include "game/world/CitySignItem.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/HexSummary.h"

namespace Marova {
namespace {

namespace fs = std::filesystem;

// The shallow sea's city stands from the start; the deep sea's appears when its tile opens. Each is
// unlocked as it is shown, the second with the lane pair to the first, and each route of the pair
// gets its ship.
TEST(CitySignBoot, RevealedCitiesUnlockWithTheirLanesAndShips) {
    test::BootedWorld game(shelltest::MakeAssetCopy("city-signs"), marova::test::TempPath("marova-city-signs-save"),
                           true);
    game.Step();  // the registry is filled
    ASSERT_TRUE(GameEntry::Event);
    // Requests for the lane form, opened or failed (its user data is gone by the time the event
    // arrives, so requests are told by the asset).
    int laneForms = 0;
    auto record = [&](const std::string& asset) {
        if (asset.find("/UIShipLineForm.json") != std::string::npos) ++laneForms;
    };
    GameEntry::Event->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        auto* form = static_cast<const framework::OpenUIFormSuccessEventArgs&>(e).uiForm;
        if (form) record(form->UIFormAssetName());
    });
    GameEntry::Event->Subscribe(framework::OpenUIFormFailureEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        record(static_cast<const framework::OpenUIFormFailureEventArgs&>(e).uiFormAssetName);
    });
    ASSERT_TRUE(game.RunToLevel());
    for (int i = 0; i < 60 && !game.host->StartFormOpen(); ++i) game.Step();
    // The bars stay off until the player starts, and come on a second after.
    ASSERT_TRUE(GameEntry::GameBar);
    EXPECT_FALSE(GameEntry::GameBar->isStart());
    EXPECT_EQ(GameEntry::GameBar->GetTransform()->LocalScale(), engine::Vector3(0));
    std::string err;
    ASSERT_TRUE(marova::app::ClickFormObject(game.world, "UIStartForm/startBtn", err)) << err;
    game.Steps(62);
    EXPECT_TRUE(GameEntry::GameBar->isStart());
    EXPECT_EQ(GameEntry::GameBar->GetTransform()->LocalScale(), engine::Vector3(1));
    EXPECT_EQ(GameEntry::Setting->GetObject("Player.unlockCity"), "[101]");
    EXPECT_TRUE(GameEntry::PlayerShipLane->getUnLockShipLane().empty());
    EXPECT_EQ(laneForms, 0);  // no lane yet: no lane form
    ASSERT_TRUE(GameEntry::citySingBar);
    ASSERT_EQ(GameEntry::citySingBar->barItems.size(), 1u);

    // As the deep sea's city tile opening tells the level.
    auto summary = std::make_shared<HexSummary>();
    summary->guid = "DeepSea_2";
    summary->mapId = 102;
    summary->relateGuid = "City_1";
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(summary));
    game.Steps(4);

    EXPECT_EQ(GameEntry::Setting->GetObject("Player.unlockCity"), "[101,102]");
    std::vector<int> lanes;
    for (const ShipLane& lane : GameEntry::PlayerShipLane->getUnLockShipLane()) lanes.push_back(lane.id());
    EXPECT_EQ(lanes, (std::vector<int>{2, 1}));  // the new city's direction first
    EXPECT_EQ(GameEntry::PlayerShipLane->UnLockShipLinesWay(), (std::vector<std::string>{"Way_102_101", "Way_101_102"}));
    EXPECT_EQ(EntityExtension::GetEntities(126).size(), 2u);
    for (int i = 0; i < 120 && laneForms == 0; ++i) game.Step();  // the form loads in the background
    game.Steps(2);
    EXPECT_EQ(laneForms, 1);
    std::vector<int> signs;
    for (const auto& ref : GameEntry::citySingBar->barItems)
        if (auto* sign = dynamic_cast<CitySignItem*>(ref.Get())) signs.push_back(sign->m_cityID);
    EXPECT_EQ(signs, (std::vector<int>{101, 102}));
}

}  // namespace
}  // namespace Marova
