/*
 * Exercises the gate tile logic, EntityGuard, together with HexGuard, the octopus that blocks it.
 * A test may place the octopus first, then shows a gate entity and moves the hero in and out by
 * calling TriggerEnter and TriggerExit directly. Time is then run on to watch the gate go from
 * warning, through instalments taken from the bag, to its opening, when the gate entity goes and
 * the octopus flees. The PaidWorld supplies the hero, the bag, the map progress and the recorded
 * events that are checked. A last test covers FollowTarget on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PaidWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/EntityManager.h"
#include "game/actions/UIItem.h"
#include "game/actions/UIItemForm.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/EntityGuard.h"
#include "game/avatar/FollowTarget.h"
#include "game/avatar/HexGuard.h"
#include "game/data/WorldRows.h"
#include "framework/datatable/DataTableManager.h"

namespace Marova {
namespace {

struct EntityGuardTest : ::testing::Test {
    test::PaidWorld w;
    engine::GameObject* octopus = nullptr;
    engine::Collider* octopusCollider = nullptr;
    engine::Collider* coverCollider = nullptr;  // the octopus stands on the gate's cover tile

    // "Earth/StormSea/StormSea_0" as the scene has it: the octopus with its collider, its body
    // (the puppet) and its hidden particle group; the sea below on "Terrain".
    void AddOctopus() {
        // Call this before Show: a gate shown with no octopus in the world is not pre-locked and
        // takes payments straight away.
        engine::World& world = w.game.World();
        engine::GameObject* globe = world.CreateGameObject("Globe");
        globe->SetLayer(8);
        globe->AddComponent<engine::SphereCollider>()->SetRadius(72.9f);
        engine::GameObject* earth = world.CreateGameObject("Earth");
        engine::GameObject* region = world.CreateGameObject("StormSea", earth->GetTransform());
        octopus = world.CreateGameObject("StormSea_0", region->GetTransform());
        // The sea's radius is 72.9, so at 73 the octopus starts 0.1 above its surface; the name
        // "StormSea_0" is also the Guid that Show gives the gate.
        octopus->GetTransform()->SetPosition({0, 73, 0});
        octopus->AddComponent<HexGuard>();
        octopusCollider = octopus->AddComponent<engine::CapsuleCollider>();
        coverCollider = octopus->AddComponent<engine::BoxCollider>();
        world.CreateGameObject("octopus", octopus->GetTransform())->AddComponent<AnimatorPuppet>();
        // The order of the children matters: the tests reach the particle group as child 1, after
        // the body at child 0.
        world.CreateGameObject("particles", octopus->GetTransform());
        w.game.Frame();
    }

    // Shows the gate and waits three frames for it, then looks it up by its id; the result is null
    // if the entity is missing or its logic is no EntityGuard.
    EntityGuard* Show(int cost, std::vector<std::string> pre = {}, const DRHex* row = nullptr) {
        auto data = std::make_shared<HexItemEntityData>(EntityExtension::GenerateSerialId(),
                                                        static_cast<int>(EnumEntity::HexMapItem));
        data->rawHexItemInfo.Guid = "StormSea_0";
        data->rawHexItemInfo.MapId = 103;
        // This cost applies only without a row; with one, the row's own cost wins, as the video
        // offer test shows with 50 giving way to 20.
        data->rawHexItemInfo.conditions = {{EnumMaterial::Coral, cost}};
        data->rawHexItemInfo.preunlockHexIds = std::move(pre);
        data->rawHexItemInfo.RelateGuid = "City_2";
        data->rawHexItemInfo.Scale = {6, 1, 6};
        data->Position = {0, 73, 0};
        data->DataId = static_cast<int>(EnumHexType::Guard);
        data->rawHexRowData = row;
        EntityExtension::ShowEntity("EntityGuard", data);
        w.game.Frames(3);
        framework::Entity* e = EntityExtension::GetGameEntity(data->Id);
        return e ? dynamic_cast<EntityGuard*>(e->Logic()) : nullptr;
    }

    static int Paid(EntityGuard* gate) {
        const std::int32_t* v = gate->mapItem->progressDict.Find(MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral));
        return v ? *v : 0;
    }
    static std::string LabelText(EntityGuard* gate) {
        UIItemForm* bar = gate->Bar();
        // The fallback text keeps a gate without a label apart from one whose label is empty.
        return bar && bar->Item()->tipText ? bar->Item()->tipText->GetText() : std::string("<no label>");
    }
    HexGuard* Guard() const { return octopus ? octopus->GetComponent<HexGuard>() : nullptr; }
};

TEST_F(EntityGuardTest, WarnsOnceForTwoSecondsThenTakesPayments) {
    AddOctopus();
    // Half the price on purpose: the payments stop at 5 of 10 when the bag is empty, so the gate
    // stays and its label and saved progress can be read.
    w.bag->AddMaterial(EnumMaterial::Coral, 5);
    EntityGuard* gate = Show(10);
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->m_preLocked);
    EXPECT_EQ(w.OpenForms("UIItemForm"), 0);  // no label while the octopus blocks
    EXPECT_FALSE(octopus->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());

    gate->TriggerEnter(w.hero);
    EXPECT_TRUE(gate->m_preUnlocking);
    EXPECT_FLOAT_EQ(Guard()->m_triggerTS, HexGuard::WarnInterval);
    w.RunFor(1);
    gate->TriggerExit(w.hero);  // back in during the warning: still one warning
    gate->TriggerEnter(w.hero);
    // Now 1.9 s after the first entry. The warning ends within the next 0.2 s, which it could not
    // do if coming back in at 1 s had started its two seconds again.
    w.RunFor(0.9f);
    EXPECT_EQ(Paid(gate), 0);
    EXPECT_TRUE(gate->m_preLocked);
    EXPECT_EQ(w.OpenForms("UITips"), 1);

    ASSERT_TRUE(w.RunUntil([&] { return !gate->m_preLocked; }, 0.2f));
    EXPECT_FALSE(gate->m_preUnlocking);
    w.game.Frame(0.02f);  // the label opens over a frame
    EXPECT_EQ(w.OpenForms("UIItemForm"), 1);
    ASSERT_TRUE(w.RunUntil([&] { return Paid(gate) > 0; }, 0.4f));
    w.RunFor(1);
    EXPECT_EQ(Paid(gate), 5);
    EXPECT_EQ(LabelText(gate), "5/10");
    EXPECT_NE(w.game.Settings().GetObject(MapHexDataComponent::MapProgressKey).find("\"marova.matCoral\":5"),
              std::string::npos);

    // Leaving and coming back never warns again.
    gate->TriggerExit(w.hero);
    w.RunFor(2.5f);
    gate->TriggerEnter(w.hero);
    EXPECT_FALSE(gate->m_preUnlocking);
    EXPECT_LE(Guard()->m_triggerTS, 0.f);
    EXPECT_EQ(w.OpenForms("UITips"), 0);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

TEST_F(EntityGuardTest, LeavingDuringTheWarningEndsThePreLockAndPayingBeginsOnTheNextEntry) {
    AddOctopus();
    w.bag->AddMaterial(EnumMaterial::Coral, 50);
    EntityGuard* gate = Show(10);
    ASSERT_TRUE(gate);
    gate->TriggerEnter(w.hero);
    w.RunFor(0.5f);
    gate->TriggerExit(w.hero);
    // The warning runs on without the hero: 0.5 s and these 2 s pass its end, so the lock is
    // lifted and the label shown, but nothing is paid while nobody stands in the gate.
    w.RunFor(2);
    EXPECT_FALSE(gate->m_preLocked);
    EXPECT_EQ(Paid(gate), 0);
    EXPECT_EQ(w.OpenForms("UIItemForm"), 1);
    gate->TriggerEnter(w.hero);
    EXPECT_FALSE(gate->m_preUnlocking);
    w.RunFor(0.2f);
    EXPECT_EQ(Paid(gate), 0);  // the first payment comes after 0.3 s
    ASSERT_TRUE(w.RunUntil([&] { return Paid(gate) > 0; }, 0.2f));
}

TEST_F(EntityGuardTest, AnUnmetPrerequisiteHidesTheEntryUntilItIsUnlocked) {
    AddOctopus();
    EntityGuard* gate = Show(10, {"StormSea_1"});
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->m_subEvent);
    EXPECT_FALSE(gate->IsValid());
    // The prerequisite comes last, so that the gate's own Guid and an unrelated one are tried
    // while the gate is not yet valid.
    for (const char* guid : {"StormSea_0", "StormSea_7", "StormSea_1"}) {  // only the prerequisite counts
        auto summary = std::make_shared<HexSummary>();
        summary->guid = guid;
        GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(summary));
        w.game.Frame();
        EXPECT_EQ(gate->IsValid(), std::string(guid) == "StormSea_1") << guid;
    }
    EXPECT_EQ(gate->mapItem->unlockedPreHex, (std::vector<std::string>{"StormSea_1"}));
    EXPECT_NE(w.game.Settings().GetObject(MapHexDataComponent::MapProgressKey).find(R"("unlockedPreHex":["StormSea_1"])"),
              std::string::npos);
}

TEST_F(EntityGuardTest, PaidInFullTheOctopusRunsOffAndTheGateRaisesUnLockHexButNotUnLockMap) {
    AddOctopus();
    w.bag->AddMaterial(EnumMaterial::Coral, 100);
    EntityGuard* gate = Show(10);
    ASSERT_TRUE(gate);
    // The cover stops the hero at its rim, so the entry reaches out to it.
    auto* entry = gate->unlockEntry ? gate->unlockEntry->GetGameObject()->GetComponent<engine::CapsuleCollider>() : nullptr;
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->Radius(), 6);
    // The id is kept because the gate goes once it is paid, and its pointer must not be used after
    // that.
    const int id = gate->Id();
    const engine::Vector3 start = octopus->GetTransform()->Position();
    // The octopus is destroyed at the end of its flight; the Ref then turns false, while the plain
    // pointer would not tell.
    engine::Ref<engine::GameObject> octopusRef(octopus);
    gate->TriggerEnter(w.hero);
    ASSERT_TRUE(w.RunUntil([&] { return !GameEntry::Entity->HasEntity(id); }, 5));
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Coral), 90);
    EXPECT_TRUE(w.map->CheckHexItemUnlockedOrNot("StormSea_0"));
    w.game.Frame();
    EXPECT_EQ(w.opened, (std::vector<std::string>{"StormSea_0"}));
    // Exactly one action, so unLockHex is raised and no second one for the map.
    ASSERT_EQ(w.actions.size(), 1u);
    EXPECT_EQ(w.actions[0].first, EnumActionType::unLockHex);
    EXPECT_EQ(w.actions[0].second->cityId, EnumCity::StormSea);
    EXPECT_EQ(w.OpenForms("UIItemForm"), 0);

    ASSERT_TRUE(octopusRef);
    HexGuard* guard = Guard();
    EXPECT_TRUE(guard->m_run);
    EXPECT_FALSE(octopusCollider->Enabled());
    EXPECT_FALSE(coverCollider->Enabled()) << "the cover under the octopus still blocks the way in";
    w.RunFor(0.4f);
    EXPECT_TRUE(octopus->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());
    const engine::Vector3 at = octopus->GetTransform()->Position();
    EXPECT_GT(glm::distance(at, start), 5.f);
    // The globe is centred on the origin, so the length of the position is the height above its
    // centre, and 72.9 is its surface.
    EXPECT_NEAR(glm::length(at), 72.9f, 1e-2f);  // it keeps to the sea
    ASSERT_TRUE(w.RunUntil([&] { return !octopusRef; }, 5));
}

TEST_F(EntityGuardTest, WithoutTheOctopusItIsALockedHexWithItsLabel) {
    w.bag->AddMaterial(EnumMaterial::Coral, 100);
    EntityGuard* gate = Show(10);
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->m_preLocked);
    EXPECT_EQ(LabelText(gate), "0/10");
    // The label shrinks and fades with the hero's distance: 80 units away, to half.
    engine::Transform* heroAt = EntityExtension::GetPlayerEntity()->GetTransform();
    // The gate is at y = 73, so y = -7 puts the hero 73 + 7 = 80 units off; the half second lets
    // the label settle.
    heroAt->SetPosition({0, -7, 0});
    w.RunFor(0.5f);
    EXPECT_NEAR(gate->Bar()->ItemTransform()->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(gate->Bar()->ItemGroup()->alpha, 0.5f, 1e-4f);
    heroAt->SetPosition({0, 73, 0});
    w.RunFor(0.5f);
    EXPECT_NEAR(gate->Bar()->ItemTransform()->LocalScale().x, 1.f, 1e-4f);
    gate->TriggerEnter(w.hero);
    EXPECT_FALSE(gate->m_preUnlocking);
    ASSERT_TRUE(w.RunUntil([&] { return Paid(gate) > 0; }, 0.4f));
    // RunUntil stops at the first payment, which is a single unit, so the label is caught at 1
    // before the rest follows.
    EXPECT_EQ(LabelText(gate), "1/10");
    const int id = gate->Id();
    ASSERT_TRUE(w.RunUntil([&] { return !GameEntry::Entity->HasEntity(id); }, 2));
    w.game.Frame();
    EXPECT_EQ(w.opened, (std::vector<std::string>{"StormSea_0"}));
    EXPECT_EQ(w.OpenForms("UITips"), 0);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

// The gate's row gives its cost and its video offer, as for every tile; without a row no video.
TEST_F(EntityGuardTest, TakesItsVideoOfferFromItsRow) {
    // In this row 45 becomes ad_cd, "Coral,7;Wood,3" is the video reward and "Coral,20" is the
    // cost. Items are parted by semicolons, id and number by a comma.
    ASSERT_TRUE(w.game.AddRows("Hex", "\t103000\t103\t0\t45\tCoral,7;Wood,3\tCoral,20\t0\t\t0\t0\t0\t0\n"));
    const DRHex* row = GameEntry::DataTable->GetDataTable<DRHex>()->GetDataRow(103000);
    ASSERT_NE(row, nullptr);
    EntityGuard* gate = Show(50, {}, row);
    ASSERT_TRUE(gate);
    ASSERT_EQ(gate->conditions().size(), 1u);
    EXPECT_EQ(gate->conditions()[0].unlockNumber, 20);
    ASSERT_TRUE(gate->m_adRewards);
    ASSERT_EQ(gate->m_adRewards->size(), 2u);
    EXPECT_EQ((*gate->m_adRewards)[0].id, EnumMaterial::Coral);
    EXPECT_EQ((*gate->m_adRewards)[0].number, 7);
    EXPECT_EQ((*gate->m_adRewards)[1].id, EnumMaterial::Wood);
    EXPECT_EQ((*gate->m_adRewards)[1].number, 3);
    EXPECT_EQ(gate->ad_cd, 45);

    // With no row there is no reward list to offer, and ad_cd is 10.
    EntityGuard* plain = Show(50);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->m_adRewards);
    EXPECT_EQ(plain->ad_cd, 10);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

TEST(FollowTargetTest, KeepsItsObjectOnTheTarget) {
    test::GameFixture game;
    engine::GameObject* target = game.World().CreateGameObject("target");
    auto* follow = game.World().CreateGameObject("follower")->AddComponent<FollowTarget>();
    follow->target = target->GetTransform();
    target->GetTransform()->SetPosition({3, 4, 5});
    // One frame is enough for the follower to move from the origin to (3, 4, 5).
    game.Frame();
    EXPECT_EQ(follow->GetTransform()->Position(), engine::Vector3(3, 4, 5));
}

}  // namespace
}  // namespace Marova
