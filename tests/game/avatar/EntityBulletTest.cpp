// Bullets in the sky above the globe: their speed, what stops them, their time limit, and a shot
// with nowhere to go.
#include <gtest/gtest.h>

#include <cmath>

#include "CombatWorld.h"
#include "game/world/Trigger.h"

namespace Marova {
namespace {

using test::CombatWorld;
using test::kGlobe;

// Compared with a trigger's owner id, which tells the shooter's own triggers from foreign ones.
constexpr int kOwner = -42;
constexpr int kOwnerLayer = 14;  // "Monster"

// Inherits the arena as well, so the tests call its helpers directly.
struct EntityBulletTest : ::testing::Test, CombatWorld {
    // The time scale is global; without this reset the slowed test would slow the ones after it.
    ~EntityBulletTest() override { engine::Time::SetTimeScale(1); }

    // A pirate's shot high in the sky (nothing near it) from `from` toward `to`.
    EntityBullet* Fire(engine::Vector3 from, engine::Vector3 to, float speed = 20, int* id = nullptr) {
        // Type 507 is the pirate's bullet among the entity rows the arena adds.
        auto data = std::make_shared<BulletEntityData>(EntityExtension::GenerateSerialId(), 507);
        data->bulletInfo = {kOwner, 10, speed, kOwnerLayer};
        data->Position = from;
        data->targetPosition = to;
        // Handed out because a bullet may vanish during a test; after that its id can still be
        // asked about, but its pointer must not be used.
        if (id) *id = data->Id;
        return ShowAndWait<EntityBullet>(data);
    }
    static bool Shown(int id) { return GameEntry::Entity->HasEntity(id); }
    static bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    // The height is flat and does not follow the globe's curve: Sky(0, 0) is (0, 94, 0).
    engine::Vector3 Sky(float x, float z) const { return engine::Vector3(x, kGlobe + 30, z); }
};

TEST_F(EntityBulletTest, FliesAlongItsArcToTheTargetAtItsSpeedOrTen) {
    struct Case {
        float speed, expected;
    };
    // Speeds of zero and below fall back to 10, while a positive one is kept.
    for (Case c : {Case{0, 10}, Case{-3, 10}, Case{25, 25}}) {
        int id = 0;
        EntityBullet* b = Fire(Sky(-10, 0), Sky(10, 0), c.speed, &id);
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(b->m_tagnentSpeed, c.expected);
        // Sky(-10, 0) to Sky(10, 0) is 20 units, so the flight takes about 2 s at speed 10 and 0.8
        // s at 25.
        const float t = glm::distance(b->m_targetPosition, b->m_shotPosition) / c.expected;
        // Short frames keep the error at the end small: at speed 25 one frame covers about 0.1
        // units, well inside the 0.5 allowed.
        const float dt = 1.f / 240;
        // The arc ends at the target after t (the show frame may have moved it already).
        Seconds(t - b->m_exitTS, dt);
        EXPECT_LT(glm::distance(b->GetTransform()->Position(), b->m_targetPosition), 0.5f) << c.speed;
        EntityExtension::HideEntity(GameEntry::Entity->GetEntity(id));
        game.Frame();
    }
}

TEST_F(EntityBulletTest, FliesThroughItsShooterAndBurstsOnAnythingElse) {
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        int triggerOwner;
        bool bursts;
    };
    // The last column follows from the two before it: the shooter's layer and the shooter's own
    // trigger let the bullet pass, and so does a foreign trigger whose mask leaves bullets out.
    for (Case c : {Case{"shooter's layer", kOwnerLayer, false, 0, false},
                   Case{"shooter's trigger", 6, true, kOwner, false},
                   Case{"trigger blind to bullets", 6, true, 7, false},
                   Case{"foreign trigger", 6, true, 7, true},
                   Case{"hero's body", 6, false, 0, true}}) {
        engine::GameObject* wall = game.World().CreateGameObject("wall");
        wall->SetLayer(c.layer);
        wall->GetTransform()->SetPosition(Sky(0, 0));
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(1, 6, 6));
        if (c.trigger) {
            box->SetIsTrigger(true);
            auto* t = wall->AddComponent<Trigger>();
            t->ownerEntiyId = c.triggerOwner;
            // Just the bit of layer 6 is left, so layer 11, the bullet's, is missing. The case is
            // picked by its label, so the two texts must stay equal.
            if (std::string(c.what) == "trigger blind to bullets") t->triggerMask = 1u << 6;
        }
        game.Frame();
        int id = 0;
        ASSERT_TRUE(Fire(Sky(-6, 0), Sky(6, 0), 20, &id));
        // At speed 20 the bullet covers 8 units in 0.4 s. The wall's near face is 5.5 units away
        // and the target 12, so by now it has met the wall but has not reached its target.
        Seconds(0.4f);
        EXPECT_EQ(Shown(id), !c.bursts) << c.what;
        if (Shown(id)) EntityExtension::HideEntity(GameEntry::Entity->GetEntity(id));
        // Removed before the next case, which puts its own wall in the same place.
        game.World().Destroy(wall);
        game.Frame();
    }
}

TEST_F(EntityBulletTest, AMissIsRemovedAfterFiveSecondsOverTheTimeScale) {
    struct Case {
        float scale, gameSeconds;
    };
    // The limit in game time is 5 / scale: 5 s at scale 1 and 10 s at 0.5.
    for (Case c : {Case{1, 5}, Case{0.5f, 10}}) {
        engine::Time::SetTimeScale(c.scale);
        int id = 0;
        // Straight out into space: 240 units at 20, so it is still on its way after 10 s.
        EntityBullet* b = Fire(Sky(0, 0), engine::Vector3(0, 333, 0), 20, &id);
        ASSERT_TRUE(b);
        const float realDt = 1.f / 50;
        // The show frames have already used up part of the bullet's life, so this is taken off the
        // wait.
        const float alive = b->m_exitTS;
        // Dividing by the scale turns game time into frame time. The two checks lie 0.1 s of game
        // time before and after the limit.
        Seconds((c.gameSeconds - 0.1f - alive) / c.scale, realDt);
        EXPECT_TRUE(Shown(id)) << c.scale;
        Seconds(0.2f / c.scale, realDt);
        EXPECT_FALSE(Shown(id)) << c.scale;
    }
}

TEST_F(EntityBulletTest, AShotWithNoDistanceToCoverStaysFiniteAndGoes) {
    const engine::Vector3 muzzle = Sky(0, 0);
    // One unit straight below the muzzle, on the line to the globe's centre, so there is no
    // sideways distance to cover.
    const engine::Vector3 aimBelow = glm::normalize(muzzle) * (glm::length(muzzle) - 1);
    for (engine::Vector3 target : {aimBelow, engine::Vector3(0)}) {
        int id = 0;
        EntityBullet* b = Fire(target == aimBelow ? muzzle : engine::Vector3(0, kGlobe + 30, 0), target, 20, &id);
        ASSERT_TRUE(b);
        // Normalising a zero vector or dividing by a zero flight time would show up here as NaN or
        // infinity.
        EXPECT_TRUE(Finite(b->m_shotVelocity));
        // Six seconds of frames are enough for the five-second limit at time scale 1.
        for (int i = 0; i < 60 * 6 && Shown(id); ++i) {
            game.Frame();
            // Asked again because the frame just stepped may have removed the bullet, and b must
            // not be read after that.
            if (Shown(id)) {
                ASSERT_TRUE(Finite(b->GetTransform()->Position()));
            }
        }
        EXPECT_FALSE(Shown(id)) << "bursts on the sea or expires";
    }
}

}  // namespace
}  // namespace Marova
