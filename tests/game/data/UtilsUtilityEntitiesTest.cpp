/*
 * Exercises the helpers that show entities and particles and that project a point onto the planet.
 * Each test builds its own UiWorld, then supplies what the helper looks up: an asset on disk, a
 * table row with a hook, or an object named Earth. Results that depend on loading or on new
 * components are read after a frame has run.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "../../framework/common/AssetFolder.h"
#include "engine/physics/Collider.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"
#include "game/data/UtilsUtility.h"

using namespace Marova;

namespace {
class TestParticleLogic : public framework::EntityLogic {
    MAROVA_COMPONENT(TestParticleLogic)
public:
    framework::UserData* shownWith = nullptr;
    void OnShow(framework::UserData* userData) override { shownWith = userData; }
};
// The Id given here becomes the entity's id, which is why the test can look the entity up as -7.
struct Record : framework::UserData {
    int Id = -7;
};
}  // namespace

TEST(UtilsUtilityEntities, ShowEntityWithAssetMakesTheParticleGroupOnce) {
    test::UiWorld w;
    framework::test::AssetFolder assets;
    assets.Write("Assets/TX/Particles/TX_Scenes/TX_JieSuo.json", R"({"name": "TX_JieSuo"})");
    GameEntry::Resource->SetAssetRoot(assets.Root());
    Record record;
    EXPECT_FALSE(GameEntry::Entity->HasEntityGroup("Particle"));
    ASSERT_TRUE(UtilsUtility::ShowEntityWithAsset<TestParticleLogic>(&record,
                                                                     "Assets/TX/Particles/TX_Scenes/TX_JieSuo.json"));
    framework::EntityGroup* group = GameEntry::Entity->GetEntityGroup("Particle");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Capacity(), 0);
    EXPECT_EQ(group->Priority(), 0);
    w.Frame();
    framework::Entity* e = GameEntry::Entity->GetEntity(-7);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Group(), group);
    EXPECT_EQ(static_cast<TestParticleLogic*>(e->Logic())->shownWith, &record);
    // A new id asks for a second entity. The group exists by now, so the group count checked below
    // must stay at 1.
    record.Id = -8;
    EXPECT_TRUE(UtilsUtility::ShowEntityWithAsset<TestParticleLogic>(&record,
                                                                    "Assets/TX/Particles/TX_Scenes/TX_JieSuo.json"));
    EXPECT_EQ(GameEntry::Entity->EntityGroupCount(), 1);
}

TEST(UtilsUtilityEntities, ShowParticleFindsItsRowAndHandsTheParticleOn) {
    test::UiWorld w;
    // Apart from Id, the rows differ only in ParticleId and EntityIDType. The last argument of
    // showParticle selects by EntityIDType, so 1 leads to particle 201 and not 200.
    w.LoadTable("EntityParticle",
                "#\tId\tEntityId\tParticleType\tParticleId\tFollow\tOffset\tEntityIDType\n"
                "\t1\t103\t101\t200\t1\t0\t0\n\t2\t103\t101\t201\t1\t0\t1\n");
    engine::Transform* t = w.world.CreateGameObject("coral")->GetTransform();
    int shownType = 0;
    // The hook replaces the real display and its return value is passed back by showParticle,
    // hence the -3 below.
    UtilsUtility::particleShower = [&](engine::Transform* follow, int type) {
        EXPECT_EQ(follow, t);
        shownType = type;
        return -3;
    };
    EXPECT_EQ(UtilsUtility::showParticle(t, 103, 101, 1), -3);
    EXPECT_EQ(shownType, 201);
    EXPECT_EQ(UtilsUtility::showParticle(t, 103, 102, 0), 0);  // no such row
    // The hook is static and captures locals by reference, so it has to be cleared before they go
    // out of scope.
    UtilsUtility::particleShower = nullptr;
}

TEST(UtilsUtilityEntities, ProjectToSphereHitsTheSurfaceOrKeepsThePoint) {
    test::UiWorld w;
    const engine::Vector3 far(0, 30, 0);
    // Without an Earth object there is no surface to hit, and the point comes back unchanged.
    EXPECT_EQ(UtilsUtility::ProjectToSphere(far), far);
    engine::GameObject* earth = w.world.CreateGameObject("Earth");
    earth->AddComponent<engine::SphereCollider>()->SetRadius(10);
    w.Frame();
    // The point lies 30 above the centre of a sphere of radius 10, so it lands straight below at y
    // = 10.
    const engine::Vector3 p = UtilsUtility::ProjectToSphere(far);
    EXPECT_NEAR(p.y, 10, 1e-3);
    EXPECT_NEAR(p.x, 0, 1e-4);
}
