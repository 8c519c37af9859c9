// The door and the storm gate on the world tool's output: the generated scene's door model and
// octopus, with the shipped Altar rows, work with the real logics.
#include <sstream>
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "PaidWorld.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/entity/EntityManager.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/EntityGuard.h"
#include "game/avatar/HexGuard.h"
#include "game/world/EntityTransferDoor.h"
#include "game/world/HexGen.h"

namespace Marova {
namespace {

// Puts the Altar rows and particle files in place before the scene is instantiated. A scene that
// fails to load is reported but does not stop the constructor; the tests then end at their first
// lookup.
struct GeneratedWorldDoorTest : ::testing::Test {
    test::PaidWorld w;

    GeneratedWorldDoorTest() {
        w.game.AddRows("Altar", test::SourceFile("content/tables/Altar.txt"));
        for (const char* name : {EntityTransferDoor::PartParticleAsset, EntityTransferDoor::DoorParticleAsset})
            w.game.WriteAsset(std::string("Assets/TX/Particles/") + name + ".json",
                              test::SourceFile(std::string("content/static/Assets/TX/Particles/") + name + ".json"));
        std::string error;
        auto scene = engine::Prefab::FromFile(std::string(MAROVA_ASSET_DIR) + "/Assets/Main/Scenes/Main.json", &error);
        EXPECT_TRUE(scene) << error;
        // The root is named Main because the door is looked up by a path that starts with it.
        if (scene) w.game.World().Instantiate(*scene, nullptr, "Main");
        w.game.Frame();
        // Drops the errors of loading and the first frame, so that the octopus test's final count
        // covers only what happens later.
        w.game.TakeErrors();
    }
};

TEST_F(GeneratedWorldDoorTest, TheSceneDoorIsRebuiltInFourStagesFromTheShippedRows) {
    engine::GameObject* relate = engine::GameObject::Find("Main/Door/Door_0/TransferDoor");
    ASSERT_TRUE(relate);
    // Exactly what the shipped stages ask for, read from the table's text rows.
    std::vector<EnumMaterial> costs;
    std::istringstream rows(test::SourceFile("content/tables/Altar.txt"));
    for (std::string line; std::getline(rows, line);) {
        // Data rows begin with a tab and other lines are skipped. From a row such as
        // "\t0\t1004\t10" the stream reads 0, 1004 and 10, since >> skips the tabs.
        if (line.empty() || line[0] != '\t') continue;
        int id = 0, material = 0, amount = 0;
        std::istringstream(line) >> id >> material >> amount;
        costs.push_back(static_cast<EnumMaterial>(material));
        // The bag gets exactly the sum of the rows, also when several rows name the same material.
        w.bag->AddMaterial(costs.back(), amount);
    }
    ASSERT_EQ(costs.size(), 4u);
    // The generator comes with the scene here; the test adds none of its own.
    relate->GetComponent<HexGen>()->GenEntity(104);
    w.game.Frames(3);
    framework::Entity* e = EntityExtension::GetGameEntity(EntityExtension::TransferDoorEntityId());
    ASSERT_TRUE(e);
    auto* door = dynamic_cast<EntityTransferDoor*>(e->Logic());
    ASSERT_TRUE(door);
    EXPECT_EQ(door->DoorPartCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(door->DoorPart(i)->GetGameObject()->ActiveSelf());
    for (int stage = 0; stage < 4; ++stage) {
        door->TriggerEnter(w.hero);
        ASSERT_TRUE(w.RunUntil([&] { return door->transferDoorData->lockedIndex == stage; }, 8)) << stage;
        // The hero leaves and a second passes before the next entry, so each stage is paid by a
        // visit of its own.
        door->TriggerExit(w.hero);
        w.RunFor(1);
    }
    EXPECT_EQ(w.Actions(EnumActionType::RepairAltar), (std::vector<std::int32_t>{0, 1, 2, 3}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(door->DoorPart(i)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(door->IsValid());
    // With the exact amounts in the bag, zero of each material shows that the door charged what
    // the rows say; a remainder would mean it took too little.
    for (EnumMaterial m : costs) EXPECT_EQ(w.bag->getMaterialItemNumber(m), 0) << static_cast<int>(m);
}

TEST_F(GeneratedWorldDoorTest, TheSceneOctopusWarnsThroughItsAnimatorAndRunsOff) {
    engine::GameObject* octopus = engine::GameObject::Find(EntityGuard::OctopusPath);
    ASSERT_TRUE(octopus);
    HexGuard* guard = octopus->GetComponent<HexGuard>();
    ASSERT_TRUE(guard && guard->puppet && guard->puppet->animator);
    engine::Animator* animator = guard->puppet->animator;
    guard->Warn();
    // The animator gets one frame to change state before its state is read.
    w.game.Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Warn"));
    w.RunFor(1.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Turns false once the octopus is destroyed. The last wait polls this reference, because the
    // raw pointer must not be used after that.
    engine::Ref<engine::GameObject> alive(octopus);
    const engine::Vector3 start = octopus->GetTransform()->Position();
    guard->Run();
    w.RunFor(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
    // More than 5 units in half a second means an average above 10 units per second, measured in a
    // straight line from the start.
    EXPECT_GT(glm::distance(octopus->GetTransform()->Position(), start), 5.f);
    ASSERT_TRUE(w.RunUntil([&] { return !alive; }, 5));
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
