// The shipped monster and bullet templates carry what their logics look up: the body first with
// its agent, puppet and animator, the triggers and the layers the fights test.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../common/GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/EntityBullet.h"
#include "game/shell/AssetUtility.h"
#include "game/world/Trigger.h"

namespace Marova {
namespace {

struct CombatTemplatesTest : ::testing::Test {
    test::GameFixture game;
    // Names the layers before any template is loaded, so that the layer names in the templates
    // stand for the same numbers the mask checks use.
    CombatTemplatesTest() {
        game.World().GetLayers().SetName(11, "Bullet");
        game.World().GetLayers().SetName(13, "Terrain");
        game.World().GetLayers().SetName(14, "Monster");
    }
    // Reads the shipped file itself. One that cannot be loaded records a failure with the loader's
    // message and gives null, so callers test the result before use.
    engine::GameObject* Load(const std::string& name) {
        std::string error;
        auto prefab = engine::Prefab::FromFile(std::string(MAROVA_ASSET_DIR) + "/" + AssetUtility::GetEntityAsset(name), &error);
        EXPECT_TRUE(prefab) << error;
        return prefab ? game.World().Instantiate(*prefab) : nullptr;
    }
    static const Trigger* TriggerOf(engine::GameObject* go) { return go->GetComponentInChildren<Trigger>(true); }
    // The mask has one bit per layer: layer 11 is 1 << 11 = 2048. A null trigger sees nothing, so
    // the call needs no check before it.
    static bool Sees(const Trigger* t, int layer) { return t && (t->triggerMask & (1u << layer)); }
};

TEST_F(CombatTemplatesTest, MonstersHaveTheirBodyFirstAndATriggerForBullets) {
    for (const char* name : {"Monster/Snakehead", "Monster/Shark", "Monster/Octopus", "Monster/Godzilla",
                             "Monster/DevilRay", "Monster/Pirate"}) {
        engine::GameObject* m = Load(name);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->LayerName(), "Monster") << name;
        ASSERT_GT(m->GetTransform()->ChildCount(), 0) << name;
        // The body is taken by position. A node put in front of it in a template would be tested
        // in its place and fail the lines below.
        engine::GameObject* body = m->GetTransform()->GetChild(0)->GetGameObject();
        EXPECT_TRUE(body->GetComponent<engine::NavMeshAgent>()) << name;
        EXPECT_TRUE(body->GetComponent<AnimatorPuppet>()) << name;
        auto* collider = body->GetComponent<engine::Collider>();
        ASSERT_TRUE(collider) << name;
        // The body is solid; noticing bullets is left to the separate trigger checked further
        // down.
        EXPECT_FALSE(collider->IsTrigger());
        EXPECT_EQ(body->LayerName(), "Monster") << name;
        auto* animator = body->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator && animator->Controller()) << name;
        // The logic drives the animator by these names, so a failure prints both the monster and
        // the parameter.
        for (const char* p : {"IsMoving", "Show", "Fight", "Dead"}) EXPECT_TRUE(animator->HasParameter(p)) << name << p;
        // Gathered over all clips and compared as a whole set, so a missing event fails the test
        // and so does an extra one.
        std::set<std::string> events;
        for (const auto& clip : animator->Controller()->Clips())
            for (const auto& e : clip.events) events.insert(e.functionName);
        EXPECT_EQ(events, (std::set<std::string>{"dead", "fight"})) << name;
        const Trigger* t = TriggerOf(m);
        // The trigger has to react to layer 11, Bullet, and to leave layer 6 alone.
        EXPECT_TRUE(Sees(t, 11) && !Sees(t, 6)) << name;
        EXPECT_TRUE(t->GetGameObject()->GetComponent<engine::Collider>()->IsTrigger()) << name;
    }
    EXPECT_EQ(game.TakeErrors(), 0);
}

TEST_F(CombatTemplatesTest, BulletsAreMovingTriggersOnTheBulletLayer) {
    for (const char* name : {"Bullet/Bullet", "Bullet/OctopusAttBullet", "Bullet/PirateBullet"}) {
        engine::GameObject* b = Load(name);
        ASSERT_TRUE(b) << name;
        EXPECT_TRUE(b->GetComponent<EntityBullet>()) << name;
        auto* body = b->GetComponent<engine::Rigidbody>();
        // Kinematic, so forces and gravity do not move the bullet; its path is left to code.
        EXPECT_TRUE(body && body->IsKinematic()) << name;
        const Trigger* t = TriggerOf(b);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->GetGameObject()->LayerName(), "Bullet") << name;
        EXPECT_NE(t->GetTransform()->Parent(), nullptr) << "the struck side finds the bullet on the collider's parent";
        EXPECT_TRUE(t->GetGameObject()->GetComponent<engine::Collider>()->IsTrigger()) << name;
        // A bullet can strike both sides: layer 14 is Monster, and layer 6 is the one that the
        // monsters' own triggers must leave out.
        EXPECT_TRUE(Sees(t, 6) && Sees(t, 14)) << name;
    }
    EXPECT_EQ(game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
