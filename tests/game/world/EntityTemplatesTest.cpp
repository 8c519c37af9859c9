// The shipped templates of the world entities, loaded from the built asset folder, carry the
// children, colliders and triggers the tile and building logics look up.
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
#include "game/world/EntityHexItem.h"
#include "game/world/Trigger.h"
#include "game/world/WorldModule.h"

namespace Marova {
namespace {

// The layer names are set before a test calls Load. The buildings test compares LayerName() with
// "City" and CountsHero tests bit 6, so these numbers have to agree with the ones stored in the
// templates.
struct EntityTemplatesTest : ::testing::Test {
    engine::World world;

    EntityTemplatesTest() {
        engine::InstallEngine(world);
        RegisterWorldComponents(world.Registry());
        world.GetLayers().SetName(6, "jiaose");
        world.GetLayers().SetName(8, "City");
        world.GetLayers().SetName(9, "HexItem");
    }

    // Reports a failed load with the loader's own message and returns null. The check is an EXPECT
    // because gtest's ASSERT macros need a function that returns void, so callers assert the
    // result before they use it.
    engine::GameObject* Load(const std::string& asset) {
        std::string error;
        auto prefab = engine::Prefab::FromFile(std::string(MAROVA_ASSET_DIR) + "/" + asset, &error);
        EXPECT_TRUE(prefab) << error;
        return prefab ? world.Instantiate(*prefab) : nullptr;
    }

    // Layer 6 is bit 6, value 64: a mask of 64 or 65 passes, 256 (layer 8 alone) does not. A null
    // trigger gives false, so a missing one fails the test instead of crashing it.
    static bool CountsHero(const Trigger* t) { return t && (t->triggerMask & (1u << 6)); }
};

TEST_F(EntityTemplatesTest, TileEntryIsTheDirectChildTriggerWithATriggerCollider) {
    engine::GameObject* tile = Load(AssetUtility::GetEntityAsset("HexMap/HexMapItem"));
    ASSERT_TRUE(tile);
    engine::Transform* entry = tile->GetTransform()->Find("Trigger");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Parent(), tile->GetTransform());
    auto* first = tile->GetComponentInChildren<Trigger>(true);
    // Code that takes the first Trigger under the tile must get the entry's, so no other Trigger
    // may come before it in the search.
    EXPECT_EQ(first, entry->GetGameObject()->GetComponent<Trigger>());
    EXPECT_TRUE(CountsHero(first));
    auto* collider = entry->GetGameObject()->GetComponent<engine::Collider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->IsTrigger());
    EXPECT_TRUE(tile->GetComponentInChildren<engine::MeshFilter>(true));
}

TEST_F(EntityTemplatesTest, BuildingsHaveTheirCapsuleAReachCapsuleFirstAndAHeroTrigger) {
    for (const char* name : {"City/City", "City/Shop", "City/Dock"}) {
        SCOPED_TRACE(name);
        engine::GameObject* building = Load(AssetUtility::GetEntityAsset(name));
        ASSERT_TRUE(building);
        EXPECT_EQ(building->LayerName(), "City");
        EXPECT_TRUE(building->GetComponent<engine::CapsuleCollider>());
        ASSERT_GT(building->GetTransform()->ChildCount(), 0);
        // The reach capsule is found by child index, not by name, so another child placed in front
        // of it in the template fails here.
        auto* reach = building->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::CapsuleCollider>();
        ASSERT_TRUE(reach);
        EXPECT_TRUE(reach->IsTrigger());
        EXPECT_TRUE(CountsHero(building->GetComponentInChildren<Trigger>(true)));
        EXPECT_TRUE(building->GetComponentInChildren<engine::MeshFilter>(true));
    }
}

TEST_F(EntityTemplatesTest, TileOpeningBurstEnds) {
    engine::GameObject* burst = Load(AssetUtility::GetParticleAsset(EntityHexItem::UnlockBurstAsset));
    ASSERT_TRUE(burst);
    auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(ps);
    // Without looping, a positive duration gives the burst an end.
    EXPECT_FALSE(ps->loop);
    EXPECT_GT(ps->duration, 0.f);
    EXPECT_TRUE(ps->playOnAwake);
}

}  // namespace
}  // namespace Marova
