// The shipped node, chip and effect templates carry what the node logics look up: the reach
// capsule on the first child (its parent is the node), the body capsule below the second child.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "game/shell/AssetUtility.h"

namespace Marova {
namespace {

// GoogleTest builds a new fixture for each test, so what Load instantiates lives in that test's
// own world and doesn't reach the next one.
struct NodeTemplatesTest : ::testing::Test {
    engine::World world;

    NodeTemplatesTest() {
        engine::InstallEngine(world);
        // The reach check compares a layer name, and this gives layer 10 the name it expects.
        world.GetLayers().SetName(10, "Mat");
    }

    // The prefab is checked with EXPECT because ASSERT returns from the function without a value,
    // which one that returns a pointer can't do. On failure the reader's message is reported and
    // null comes back, so callers stop at their own ASSERT.
    engine::GameObject* Load(const std::string& asset) {
        std::string error;
        auto prefab = engine::Prefab::FromFile(std::string(MAROVA_ASSET_DIR) + "/" + asset, &error);
        EXPECT_TRUE(prefab) << error;
        return prefab ? world.Instantiate(*prefab) : nullptr;
    }
};

TEST_F(NodeTemplatesTest, NodesHaveAReachTriggerFirstAndABodyBelowTheSecondChild) {
    for (const char* name : {"Build/Coral", "Build/Reef", "Build/Petrol", "Build/Iceberg", "Build/WoodShip"}) {
        SCOPED_TRACE(name);
        engine::GameObject* node = Load(AssetUtility::GetEntityAsset(name));
        ASSERT_TRUE(node);
        // Has to be an ASSERT, since the lookups of child 0 and child 1 below rely on both being
        // there.
        ASSERT_EQ(node->GetTransform()->ChildCount(), 2);
        engine::GameObject* reach = node->GetTransform()->GetChild(0)->GetGameObject();
        auto* capsule = reach->GetComponent<engine::CapsuleCollider>();
        ASSERT_TRUE(capsule);
        EXPECT_TRUE(capsule->IsTrigger());
        EXPECT_EQ(reach->LayerName(), "Mat");
        engine::GameObject* body = node->GetTransform()->GetChild(1)->GetGameObject();
        EXPECT_EQ(body->GetComponent<engine::Collider>(), nullptr);  // the reach alone reports the node
        // The body itself was just found to have no collider, so a capsule found here sits on one
        // of its descendants.
        auto* solid = body->GetComponentInChildren<engine::CapsuleCollider>(true);
        ASSERT_TRUE(solid);
        EXPECT_FALSE(solid->IsTrigger());
    }
}

TEST_F(NodeTemplatesTest, ChipsAreVisibleBurstsEndAndTheStandLoops) {
    for (const char* chip : {"CoralChip", "ReefChip", "IceChip", "WoodChip", "PetrolChip"}) {
        engine::GameObject* o = Load(AssetUtility::GetParticleAsset(chip));
        ASSERT_TRUE(o) << chip;
        EXPECT_TRUE(o->GetComponentInChildren<engine::MeshFilter>(true)) << chip;
    }
    for (const char* burst : {"CoreBomParticle", "ReefBomParticle", "IcebergBomParticle", "OilwellBomParticle"}) {
        engine::GameObject* o = Load(AssetUtility::GetParticleAsset(burst));
        ASSERT_TRUE(o) << burst;
        auto* ps = o->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_TRUE(ps) << burst;
        EXPECT_FALSE(ps->loop) << burst;
        // A burst must both stop looping and last for some time, so a duration of 0 fails as well.
        EXPECT_GT(ps->duration, 0.f) << burst;
    }
    engine::GameObject* stand = Load(AssetUtility::GetParticleAsset("CoralStand"));
    ASSERT_TRUE(stand);
    auto* ps = stand->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->loop);
}

}  // namespace
}  // namespace Marova
