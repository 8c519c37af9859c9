/*
 * Checks how unlocked hex tiles gain timed blessings, how these count down and what is saved of
 * them. A test picks the next draw and fires an unlock event; the component finds the Hex row from
 * the map id and the guid's suffix and compares the draw with that row's chance. Running frames
 * shortens the seconds left, and the fixture's handler collects the player actions raised on the
 * way.
 */
#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "framework/event/EventManager.h"
#include "game/progress/PlayerBlessComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/HexSummary.h"

namespace Marova {
namespace {

struct BlessTest : ::testing::Test {
    test::GameFixture game;
    PlayerBlessComponent* bless = nullptr;
    int nextDraw = 0;
    std::vector<EnumActionType> actions;

    BlessTest() {
        game.AddRows("Hex",
                     "\t101\t101\t1\t300\tWood,5\tCoin,10\t0\tCoin,100;GiftBlessBag,1\t600\t300\t0\t0\n"
                     "\t102\t101\t2\t300\tWood,5\tCoin,10\t50\tCoin,20\t5\t120\t0\t0\n"
                     "\t103\t101\t3\t300\tWood,5\tCoin,10\t99\tCoin,30\t1\t10\t0\t0\n");
        Start();
    }
    void Start() {
        bless = game.Add<PlayerBlessComponent>();
        bless->dt = 0;
        bless->initHexBless();
        // The lambda reads nextDraw at the moment of the draw, so Unlock must set the value before
        // it fires the event.
        bless->draw = [this] { return nextDraw; };
        GameEntry::Event->Subscribe(PlayerActionEventArgs::EventId(), [this](void*, const framework::GameEventArgs& e) {
            actions.push_back(static_cast<const PlayerActionEventArgs&>(e).actionType);
        });
    }
    void Unlock(const std::string& guid, int draw) {
        nextDraw = draw;
        auto summary = std::make_shared<HexSummary>();
        summary->guid = guid;
        summary->mapId = 101;
        GameEntry::Event->FireNow(nullptr, UnlockHexEventArgs::Create(summary));
    }
};

TEST_F(BlessTest, TilesAreBlessedWhenTheDrawIsAtMostBlessPro) {
    Unlock("ShallowSea_1", 1);  // BlessPro 0
    EXPECT_EQ(bless->GetSecondsLeft(101), -1);
    Unlock("ShallowSea_1", 0);
    EXPECT_EQ(bless->GetSecondsLeft(101), 600);
    // Suffix 2 on map 101 leads to row 102 with a chance of 50, so 51 misses and 50 hits. Row 103
    // has 99: a draw of 0 would bless it if either malformed guid below were accepted.
    Unlock("ShallowSea_2", 51);
    Unlock("ShallowSea_2", 50);
    Unlock("Shallow_Sea_3", 0);  // two "_": never
    Unlock("ShallowSea3", 0);
    EXPECT_EQ(bless->GetSecondsLeft(102), 5);
    EXPECT_EQ(bless->GetSecondsLeft(103), -1);
    game.Frame();
    EXPECT_EQ(actions, (std::vector{EnumActionType::HexBless, EnumActionType::HexBless}));

    // Row 102 has 5 seconds left and row 101 has 600, so 102 leads although it was blessed later.
    const auto& boxes = bless->getHexMultiADMaterials();  // soonest first
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rewardType, "ADHexUnlockBless_102");
    EXPECT_EQ(boxes[0].OriPrice, 120);
    EXPECT_EQ(boxes[1].materials.size(), 2u);
    EXPECT_EQ(boxes[1].limitTime, 600);
    boxes[0].callback(true);
    EXPECT_EQ(bless->GetSecondsLeft(102), -1);
    game.Frame();
    EXPECT_EQ(actions.back(), EnumActionType::GetHexBless);
}

TEST_F(BlessTest, CountdownRunsWithTheGameExpiresAndIsSaved) {
    bless->addHexBless(103, 1);
    bless->addHexBless(101, 100);
    // A second blessing is refused and leaves the first alone. Had it replaced the 100 seconds,
    // the check below would find 4 instead of 99.
    EXPECT_FALSE(bless->addHexBless(101, 5));
    game.Frames(70, 1.f / 60);  // a little over a second: one step
    EXPECT_EQ(bless->GetSecondsLeft(103), -1);
    EXPECT_EQ(bless->GetSecondsLeft(101), 99);
    EXPECT_EQ(actions, std::vector{EnumActionType::HexBless});  // expired
    game.Frames(10);
    EXPECT_EQ(game.Settings().GetObject("Player.HexBless"), R"({"101":99})");
    // The save holds seconds left rather than an end time, so time spent closed costs nothing.
    game.Restart();  // however long it was closed
    Start();
    EXPECT_EQ(bless->GetSecondsLeft(101), 99);
}

TEST_F(BlessTest, BlessingsOfMissingRowsStaySavedUntouched) {
    game.Settings().SetObject("Player.HexBless", R"({"777":30,"101":40})");
    bless->initHexBless();
    game.TakeErrors();
    // These frames make two one-second steps, taking 101 from 40 to 38, while 777 has no Hex row
    // and keeps its 30. The missing row is logged once, not per step.
    game.Frames(130);
    EXPECT_EQ(bless->GetSecondsLeft(777), 30);
    EXPECT_EQ(bless->GetSecondsLeft(101), 38);
    EXPECT_EQ(bless->getHexMultiADMaterials().size(), 1u);
    EXPECT_EQ(game.TakeErrors(), 1);
}

TEST_F(BlessTest, UnreadableBlessingsAreKeptAside) {
    // The key is not a numeric row id, so the raw text moves to the ".unreadable" setting and the
    // component starts empty.
    game.Settings().SetObject("Player.HexBless", R"({"abc":30})");
    bless->initHexBless();
    EXPECT_TRUE(bless->HexBlessData().empty());
    EXPECT_EQ(game.Settings().GetString("Player.HexBless.unreadable"), R"({"abc":30})");
}

}  // namespace
}  // namespace Marova
