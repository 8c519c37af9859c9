/*
 * Repairs a door stage by stage in a test world and checks payment, looks and saved progress. The
 * fixture builds the door's scene object, lets HexGen generate the entity from it and hands back
 * the entity's logic; each stage is then paid by having the hero enter and leave. Progress is read
 * from lockedIndex, which goes from -1 (nothing repaired) through 0 (the base) to 3 (the last of
 * three parts). The model has to be chosen before the door is shown, and after a restart the door
 * has to be shown again to get a new scene object and logic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaidWorld.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/EntityManager.h"
#include "game/actions/UIItem.h"
#include "game/actions/UIItemForm.h"
#include "engine/ui/Text.h"
#include "game/world/EntityTransferDoor.h"
#include "game/world/HexGen.h"
#include "game/world/LockedItem.h"

namespace Marova {
namespace {

// Each row begins with an empty column, then holds the stage, the material and the amount. Four
// rows of 10 make the whole door cost 40 stone.
constexpr const char* kStoneRows = "\t0\t1004\t10\n\t1\t1004\t10\n\t2\t1004\t10\n\t3\t1004\t10\n";

// Says which pieces Build creates. The defaults give the complete door; DoorMendTest runs with
// pieces left out.
struct DoorModel {
    bool base = true;
    int parts = 3;
    bool particles = true;
};

struct EntityTransferDoorTest : ::testing::Test {
    test::PaidWorld w;
    DoorModel model;
    engine::GameObject* relate = nullptr;

    void StoneAltar() { w.game.AddRows("Altar", kStoneRows); }

    // The door's scene object as the world authoring tool lays it out, with its generator.
    void Build() {
        // When this is skipped the two particle files are not written, which is how the missing
        // particle case is made.
        if (model.particles)
            for (const char* name : {EntityTransferDoor::PartParticleAsset, EntityTransferDoor::DoorParticleAsset})
                w.game.WriteAsset(std::string("Assets/TX/Particles/") + name + ".json",
                                  test::SourceFile(std::string("content/static/Assets/TX/Particles/") + name + ".json"));
        engine::World& world = w.game.World();
        relate = world.CreateGameObject("TransferDoor");
        relate->GetTransform()->SetPosition({0, 73, 0});
        // The order of creation matters: frame is child 0 and base child 1, and the tests reach
        // body and repaired through those indexes.
        world.CreateGameObject("frame", relate->GetTransform());
        if (model.base) {
            engine::GameObject* base = world.CreateGameObject("base", relate->GetTransform());
            // The body starts at -0.5, so the -3 expected after the first stage can only come from
            // the repair.
            world.CreateGameObject("body", base->GetTransform())->GetTransform()->SetLocalPosition({0, -0.5f, 0});
            world.CreateGameObject("repaired", base->GetTransform())->SetActive(false);
        }
        engine::GameObject* active = world.CreateGameObject("active", relate->GetTransform());
        for (int i = 0; i < model.parts; ++i) {
            engine::GameObject* part =
                world.CreateGameObject("TransferDoor_part_" + std::to_string(i), active->GetTransform());
            // Parts stand at x -2, 0 and 2. The height 1.5 is the one the tests expect again once
            // a part's animation is over.
            part->GetTransform()->SetLocalPosition({-2.f + 2 * i, 1.5f, 0});
            part->SetActive(false);
        }
    }

    // Builds the scene object, generates the entity and runs three frames before looking it up.
    // The result is null when there is no entity or its logic is of another type, so tests assert
    // it first.
    EntityTransferDoor* Show() {
        Build();
        relate->AddComponent<HexGen>()->GenEntity(104);
        w.game.Frames(3);
        framework::Entity* e = EntityExtension::GetGameEntity(EntityExtension::TransferDoorEntityId());
        return e ? dynamic_cast<EntityTransferDoor*>(e->Logic()) : nullptr;
    }

    engine::Transform* Part(int i) { return relate->GetTransform()->Find("active")->GetChild(i); }
    // Valid only for a model with a base. Without one, active moves up to child 1 and this would
    // return the first part; Part() finds active by name and works either way.
    engine::Transform* Body() { return relate->GetTransform()->GetChild(1)->GetChild(0); }

    // A missing bar or text becomes a readable string, so a comparison fails with a message
    // instead of a null access.
    static std::string LabelText(EntityTransferDoor* door) {
        UIItemForm* bar = door->Bar();
        return bar && bar->Item()->tipText ? bar->Item()->tipText->GetText() : std::string("<no label>");
    }

    // Enters, waits until the stage is recorded, stays a second more, leaves and lets the
    // animation end. False when the stage never completed.
    bool PayStage(EntityTransferDoor* door) {
        // Read before the hero enters, as the wait needs the old value: the first stage goes from
        // -1 to 0.
        const int before = door->transferDoorData->lockedIndex;
        door->TriggerEnter(w.hero);
        if (!w.RunUntil([&] { return door->transferDoorData->lockedIndex == before + 1; })) return false;
        // Taken once the stage is recorded. If staying inside began paying for the next stage, the
        // count would drop during the following second.
        const int stone = w.bag->getMaterialItemNumber(EnumMaterial::Stone);
        w.RunFor(1);
        EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Stone), stone) << "staying pays nothing more";
        door->TriggerExit(w.hero);
        w.RunFor(1);
        return true;
    }
};

TEST_F(EntityTransferDoorTest, FourStagesPaidInTurnThenTheDoorIsCompleteAfterARestartToo) {
    StoneAltar();
    w.bag->AddMaterial(EnumMaterial::Stone, 100);
    EntityTransferDoor* door = Show();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->DataId(), static_cast<int>(EnumHexType::TransferDoor));
    EXPECT_EQ(door->TypeId(), static_cast<int>(EnumEntity::HexMapItem));
    EXPECT_EQ(door->transferDoorData->lockedIndex, -1);
    EXPECT_EQ(LabelText(door), "0/10");
    EXPECT_TRUE(door->IsValid());

    ASSERT_TRUE(PayStage(door));
    EXPECT_FLOAT_EQ(Body()->LocalPosition().y, -3.f);
    EXPECT_TRUE(relate->GetTransform()->GetChild(1)->GetChild(1)->GetGameObject()->ActiveSelf());
    // The first stage repairs only the base. No part is visible yet, but the door already points
    // at part 0 and its label starts again from zero.
    EXPECT_FALSE(Part(0)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(door->mapItem->MapGuid, "TransferDoor_part_0");
    EXPECT_EQ(LabelText(door), "0/10");
    for (int part = 0; part < 3; ++part) {
        ASSERT_TRUE(PayStage(door)) << part;
        EXPECT_TRUE(Part(part)->GetGameObject()->ActiveSelf());
        EXPECT_NEAR(Part(part)->LocalPosition().y, 1.5f, 1e-4f);
        // Part 2 is the last, so there is no following part to look at.
        if (part < 2) {
            EXPECT_FALSE(Part(part + 1)->GetGameObject()->ActiveSelf());
        }
    }
    EXPECT_EQ(w.Actions(EnumActionType::RepairAltar), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Four stages of 10 out of 100 leave 60.
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Stone), 60);
    EXPECT_TRUE(door->m_doorUnlocked);
    EXPECT_FALSE(door->IsValid());
    EXPECT_EQ(w.OpenForms("UIItemForm"), 0);
    // Looks at the saved text itself, so a stage kept only in memory is noticed before the
    // restart.
    EXPECT_NE(w.game.Settings().GetObject(MapHexDataComponent::TRAMSFER_DOOR_KEY).find("\"lockedIndex\":3"),
              std::string::npos);

    w.Restart();
    door = Show();
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->m_doorUnlocked);
    EXPECT_FALSE(door->IsValid());
    for (int part = 0; part < 3; ++part) EXPECT_TRUE(Part(part)->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Body()->LocalPosition().y, -3.f);
    EXPECT_EQ(w.OpenForms("UIItemForm"), 0);
    // Entering a completed door must charge nothing, so the 60 stones left before the restart
    // stay.
    door->TriggerEnter(w.hero);
    w.RunFor(1);
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Stone), 60);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

TEST_F(EntityTransferDoorTest, ARestartBetweenStagesShowsTheRepairedPartsAndResumesTheNextOne) {
    StoneAltar();
    // Enough for two stages of 10 and 4 of the third, which leaves the bag empty and the label at
    // 4/10.
    w.bag->AddMaterial(EnumMaterial::Stone, 24);
    EntityTransferDoor* door = Show();
    ASSERT_TRUE(door);
    ASSERT_TRUE(PayStage(door));
    ASSERT_TRUE(PayStage(door));
    door->TriggerEnter(w.hero);  // four of the next ten
    w.RunFor(2);
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Stone), 0);
    EXPECT_EQ(LabelText(door), "4/10");

    w.Restart();
    door = Show();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->transferDoorData->lockedIndex, 1);
    EXPECT_FLOAT_EQ(Body()->LocalPosition().y, -3.f);
    EXPECT_TRUE(Part(0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Part(1)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Part(2)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(door->mapItem->MapGuid, "TransferDoor_part_1");
    EXPECT_EQ(LabelText(door), "4/10");
    // Six more complete the stage only if the 4 paid before the restart still count; otherwise
    // PayStage would return false.
    w.bag->AddMaterial(EnumMaterial::Stone, 6);
    ASSERT_TRUE(PayStage(door));
    // Only the stage paid after the restart is expected. Restoring stages 0 and 1 must not report
    // them again.
    EXPECT_EQ(w.Actions(EnumActionType::RepairAltar), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(Part(1)->GetGameObject()->ActiveSelf());
}

// Without row 0 the base costs what the door's LockedItem says; a part without a row of its own
// costs what the stage before it cost.
TEST_F(EntityTransferDoorTest, BaseCostFallsBackToTheLockedItemAndPartsToThePreviousStage) {
    w.game.AddRows("Altar", "\t2\t1002\t3\n");
    // The steps of Show are written out here because the LockedItem has to be added between
    // building the object and generating the entity.
    Build();
    relate->AddComponent<LockedItem>()->conditions = {{EnumMaterial::Stone, 4}};
    relate->AddComponent<HexGen>()->GenEntity(104);
    w.game.Frames(3);
    auto* door = dynamic_cast<EntityTransferDoor*>(
        EntityExtension::GetGameEntity(EntityExtension::TransferDoorEntityId())->Logic());
    ASSERT_TRUE(door);
    ASSERT_EQ(door->conditions().size(), 1u);
    EXPECT_EQ(door->conditions()[0].matId, EnumMaterial::Stone);
    EXPECT_EQ(door->conditions()[0].unlockNumber, 4);
    // Stone for the base and part 0 at 4 each. The coral matches row 2, whose cost is only
    // inspected here, not paid.
    w.bag->AddMaterial(EnumMaterial::Stone, 8);
    w.bag->AddMaterial(EnumMaterial::Coral, 3);
    ASSERT_TRUE(PayStage(door));
    EXPECT_EQ(door->conditions()[0].unlockNumber, 4);  // part 0: no row 1, the base's cost
    ASSERT_TRUE(PayStage(door));
    EXPECT_EQ(door->conditions()[0].matId, EnumMaterial::Coral);  // part 1: row 2
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Stone), 0);
}

// The animation flag is set only by an animation that really starts and cleared when its light
// cannot be shown, so a model without a base or a missing particle never holds the payment.
struct DoorMendTest : EntityTransferDoorTest, ::testing::WithParamInterface<DoorModel> {};

TEST_P(DoorMendTest, AMissingModelPartOrParticleNeverFreezesTheDoor) {
    StoneAltar();
    w.bag->AddMaterial(EnumMaterial::Stone, 40);
    // Set before Show, because Build reads the model there.
    model = GetParam();
    EntityTransferDoor* door = Show();
    ASSERT_TRUE(door);
    for (int stage = 0; stage < 4; ++stage) {
        ASSERT_TRUE(PayStage(door)) << "stage " << stage;
        EXPECT_FALSE(door->m_showingAnimation);
        // After stage 3 the door is complete and has nothing left to pay, so the bar is checked
        // only while another stage follows.
        if (stage < 3) {
            ASSERT_TRUE(door->Bar());
            EXPECT_FALSE(door->Bar()->HiddenByOwner());
        }
    }
    EXPECT_EQ(w.Actions(EnumActionType::RepairAltar), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(door->m_doorUnlocked);
}

// The three incomplete combinations; the complete model is the fixture's default and is used by
// the tests above.
INSTANTIATE_TEST_SUITE_P(Models, DoorMendTest,
                         ::testing::Values(DoorModel{false, 3, true}, DoorModel{true, 3, false},
                                           DoorModel{false, 3, false}),
                         [](const auto& info) {
                             // gtest needs unique names made of letters, digits or underscores, so
                             // both flags go into the name, as in NoBaseParticles.
                             return std::string(info.param.base ? "Base" : "NoBase") +
                                    (info.param.particles ? "Particles" : "NoParticles");
                         });

}  // namespace
}  // namespace Marova
