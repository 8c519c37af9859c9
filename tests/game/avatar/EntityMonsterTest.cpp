// Monsters on a walkable patch: guarding, chasing, melee and ranged attacks, hits, death with loot
// and the return.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../world/BarWorld.h"
#include "CombatWorld.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/avatar/MonsterStates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/FightBarComponent.h"
#include "game/world/FightBarItem.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/HPBarComponent.h"
#include "game/world/HPBarItem.h"
#include "game/world/HexSummary.h"

namespace Marova {
namespace {

using test::CombatWorld;
using test::GlobePatch;

constexpr int kSnakehead = 101;
constexpr int kPirate = 107;

// Sets up two monsters before each test, mixing the gtest fixture with the combat world, so the
// tests call its helpers directly. The two rows are the common ground: the tests below rely on a
// full 60 hit points, a defence of 5 and a reach of 3.5 for the Snakehead.
struct EntityMonsterTest : ::testing::Test, CombatWorld {
    EntityMonsterTest() {
        AddMonsterRow(kSnakehead, "Snakehead", 150, 1, 3.5f, 0);
        AddMonsterRow(kPirate, "Pirate", 109, 1, 3, 0);  // a pirate whose row says melee
    }
    static engine::Animator* AnimatorOf(EntityMonster* m) { return m->puppet->GetGameObject()->GetComponent<engine::Animator>(); }
    // Looks for one exact line in what this single call to Deliver returns. The list is local, so
    // the lines that do not match are not kept for a later call.
    bool Saw(const std::string& line) {
        auto seen = Deliver();
        return std::find(seen.begin(), seen.end(), line) != seen.end();
    }
};

TEST_F(EntityMonsterTest, ChasesTheHeroInsideItsGuardRangeAndHitsWithTheFullAttack) {
    Player* hero = ShowHero(GlobePatch::OnGlobe(0, 8));
    EntityMonster* m = ShowMonster(kSnakehead, 150);
    ASSERT_TRUE(hero && m);
    // Taken before any frame runs, so the check below asks for both: nearer than at the start and
    // closer than 3.5.
    const float start = m->BodyDistanceToHero();
    Seconds(4);
    EXPECT_EQ(m->m_status, MonsterStatus::Fighting);
    EXPECT_LT(m->BodyDistanceToHero(), std::min(start, 3.5f));
    // Melee ignores the hero's defence: whole attacks only.
    EXPECT_LT(hero->Hp, 100.f);
    // Each hit takes 8, so the loss must be a multiple of it: 84 left means 16 lost, and 16 mod 8
    // is 0. A loss of 0 would pass as well, which is why the check before it demands a loss at
    // all.
    EXPECT_FLOAT_EQ(std::fmod(100.f - hero->Hp, 8.f), 0.f);
}

// Brackets the limit with one monster: at 12 units it fights, at 13 it is back on patrol. Moving
// the hero instead of showing a new monster also proves that a fight already begun is dropped.
TEST_F(EntityMonsterTest, GuardsExactlyUpToItsGuardRange) {
    ShowHero(home + engine::Vector3(0, 0, 12));
    EntityMonster* m = ShowMonster(kSnakehead, 150);
    ASSERT_TRUE(m);
    game.Frames(3);
    EXPECT_EQ(m->m_status, MonsterStatus::Fighting);
    MoveHero(home + engine::Vector3(0, 0, 13));
    game.Frames(3);
    EXPECT_EQ(m->m_status, MonsterStatus::Patrol);
}

TEST_F(EntityMonsterTest, ForeignBulletsBelowTheDefenceAndItsOwnTakeNothing) {
    ShowHero(GlobePatch::OnGlobe(0, -30));
    EntityMonster* m = ShowMonster(kSnakehead, 150);
    ASSERT_TRUE(m);
    // The timing below rests on this: the bullet starts 6 units to the side at speed 20, so it
    // needs about 0.3 s to a body that does not move.
    m->m_agent->speed = 0;  // a still target
    game.Frame();
    struct Case {
        bool own;
        float damage, hpAfter;
    };
    // All cases hit the same monster and its hit points carry over, so the one that hurts comes
    // last. Against a defence of 5, damage 4 and 5 take nothing, its own bullet of 15 takes
    // nothing, and a foreign one of 15 takes 10, leaving 50.
    for (Case c : {Case{false, 4, 60}, Case{false, 5, 60}, Case{true, 15, 60}, Case{false, 15, 50}}) {
        auto data = std::make_shared<BulletEntityData>(EntityExtension::GenerateSerialId(), c.own ? 506 : 700);
        if (c.own)
            data->bulletInfo = {m->Id(), c.damage, 20, test::kMonsterLayer};
        else
            data->bulletInfo = {Player::kEntityId, c.damage, 20, 6};
        // Read anew in each case, so start and target of the bullet fit where the monster stands
        // now.
        const engine::Vector3 body = m->puppet->Position();
        data->Position = body + engine::Vector3(6, 1, 0);
        data->targetPosition = body;
        EntityBullet* b = ShowAndWait<EntityBullet>(data);
        ASSERT_TRUE(b);
        // It reaches the body after 0.3 s; just before, it is inside the monster's trigger.
        Seconds(0.25f - b->m_exitTS);
        EXPECT_EQ(GameEntry::Entity->HasEntity(data->Id), c.own) << "only a foreign bullet bursts on the monster";
        // Runs well past the 0.3 s of flight, so the hit points are read after the bullet had its
        // chance to strike.
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(m->hp, c.hpAfter) << c.damage;
    }
}

TEST_F(EntityMonsterTest, DiesPaysItsLootAndReturnsAfterItsRenewInterval) {
    // Differs from the Snakehead's row only in the renew interval, 0 instead of 1, to cover a
    // return without any wait.
    AddMonsterRow(201, "Snakehead", 150, 0, 3.5f, 0);
    struct Case {
        int monster;
        float deadAt, backBy;
    };
    // For the interval of 1 the monster must still be dead 0.8 s after the kill and back by 1.3 s,
    // which leaves room for the frames around the change. Zero in deadAt selects the branch
    // without waiting.
    for (Case c : {Case{201, 0, 0}, Case{kSnakehead, 0.8f, 1.3f}}) {
        EntityMonster* m = ShowMonster(c.monster, 150);
        ASSERT_TRUE(m);
        game.Frame();
        Deliver();
        // Counted just before the kill, because the bag keeps the loot of the earlier case and
        // only the gain of 20 counts.
        const int coins = Has(EnumMaterial::Coin);
        m->BeAttack(1000);
        // The status changes within BeAttack itself, while the state machine follows on the next
        // frame. That is why the state is checked only after a frame has run.
        EXPECT_EQ(m->m_status, MonsterStatus::Dead);
        EXPECT_FALSE(m->CheckValid());
        game.Frame();  // the patrol sees the death
        EXPECT_TRUE(m->fsm->IsInState<MonsterDeadState>());
        EXPECT_EQ(Has(EnumMaterial::Coin), coins + 20);
        EXPECT_TRUE(Saw("Action:KillMonster n=1"));
        if (c.deadAt > 0) {
            Seconds(c.deadAt);
            EXPECT_EQ(m->m_status, MonsterStatus::Dead);
            Seconds(c.backBy - c.deadAt);
        } else {
            game.Frame();  // the first update of the dead state already leaves it
        }
        EXPECT_EQ(m->m_status, MonsterStatus::Patrol) << c.monster;
        // The return has the same lag as the death: the status says patrol first, and the state
        // machine is asked one frame later.
        game.Frame();
        EXPECT_TRUE(m->fsm->IsInState<MonsterPatrolState>());
        EXPECT_FLOAT_EQ(m->hp, 60.f);
        EXPECT_TRUE(m->puppet->GetGameObject()->ActiveSelf());
        // Takes this monster away before the next case shows another on the same patch.
        EntityExtension::HideEntity(m->GetEntity());
        game.Frame();
    }
}

TEST_F(EntityMonsterTest, APirateShootsWhateverItsRowSays) {
    Player* hero = ShowHero(GlobePatch::OnGlobe(0, 2));
    auto* pirate = ShowMonster<EntityPirate>(kPirate, 109);
    ASSERT_TRUE(pirate && hero);
    Deliver();
    bool shot = false;
    // Waits at most 180 frames and looks after every one, since the shot may be announced in any
    // of them. It stops at the first bullet, so the hero's hit points are then read right at the
    // shot.
    for (int i = 0; i < 180 && !shot; ++i) {
        game.Frame();
        shot = Saw("Show:EntityBullet:507");
    }
    EXPECT_TRUE(shot);
    EXPECT_FLOAT_EQ(hero->Hp, 100.f) << "no melee hit";
}

TEST_F(EntityMonsterTest, KeepsFightingADeadHeroWithoutRaisingFight) {
    Player* hero = ShowHero(GlobePatch::OnGlobe(0, 2));
    EntityMonster* m = ShowMonster(kSnakehead, 150);
    ASSERT_TRUE(hero && m);
    // Death is written straight into the hero, so no hit and no death handling runs; hit points
    // and status must both be set to agree.
    hero->Hp = 0;
    hero->playerStatus = PlayerStatus::Dead;
    engine::Animator* animator = AnimatorOf(m);
    ASSERT_TRUE(animator);
    // Both checks run on every frame, because a trigger can be raised and used up between two
    // looks and would then show only as the current state.
    for (int i = 0; i < 240; ++i) {
        game.Frame();
        ASSERT_FALSE(animator->IsTriggerSet("Fight"));
        ASSERT_NE(animator->CurrentStateName(), "Fight");
    }
    EXPECT_EQ(m->m_status, MonsterStatus::Fighting);
}

TEST_F(EntityMonsterTest, RebuildsItsSurfaceWhenATileOfItsRegionOpens) {
    ASSERT_TRUE(ShowMonster(kSnakehead, 150));
    auto* surface = part->GetComponent<engine::NavMeshSurface>();
    // 102 lies outside the monster's region and must leave the surface's data alone; 101 lies
    // inside and must rebuild it. The version is read again in each round, so one case cannot pass
    // on the other's change.
    for (int mapId : {102, 101}) {
        const auto before = surface->DataVersion();
        auto summary = std::make_shared<HexSummary>();
        summary->mapId = mapId;
        GameEntry::Event->Fire(this, UnlockHexEventArgs::Create(summary));
        game.Frame();
        EXPECT_EQ(surface->DataVersion() != before, mapId == 101) << mapId;
        EXPECT_TRUE(surface->HasData());
    }
}

// Each hit shows the monsters' colour sliding from the ratio before the hit to the one after,
// and the loss after the defence as a whole negative number, 5 units above the body.
TEST_F(EntityMonsterTest, AHitShowsItsBarFromTheOldToTheNewRatioAndTheLoss) {
    engine::GameObject* canvas = test::LoadBarCanvas(game.World());
    ASSERT_NE(canvas, nullptr);
    auto* bars = test::AddBar<HPBarComponent>(game, canvas, "HPBar", "HPBarItem");
    auto* numbers = test::AddBar<FightBarComponent>(game, canvas, "FightBar", "FightBarItem");
    EntityMonster* m = ShowMonster(kSnakehead, 150);
    ASSERT_TRUE(m);
    // Damage numbers appear only once the game has started, so without this the list of numbers
    // would stay empty.
    GameEntry::GameBar->startGuide();
    struct Case {
        float from, to;
    };
    // From 60 hit points each hit takes 20.5 - 5 = 15.5, leaving 44.5 and then 29. The second case
    // starts at the ratio where the first ended, which shows that the bar does not slide from full
    // again.
    for (Case c : {Case{1, 44.5f / 60}, Case{44.5f / 60, 29.f / 60}}) {
        m->BeAttack(20.5f);  // 15.5 after the defence of 5
        ASSERT_FALSE(bars->barItems.empty());
        auto* bar = dynamic_cast<HPBarItem*>(bars->barItems.back().Get());
        ASSERT_TRUE(bar && bar->m_HPBar && bar->Owner());
        EXPECT_NEAR(bar->m_HPBar->FillAmount(), c.from, 0.02f);  // its slide has begun
        EXPECT_EQ(bar->m_HPBar->color, HPBarItem::campColor[1]);
        EXPECT_EQ(bar->Owner()->Id, m->Id());
        EXPECT_EQ(bar->Owner()->Follow.Get(), m->puppet.Get());
        EXPECT_EQ(bar->Owner()->Offset, engine::Vector3(0, 5, 0));
        ASSERT_FALSE(numbers->barItems.empty());
        auto* number = dynamic_cast<FightBarItem*>(numbers->barItems.back().Get());
        ASSERT_TRUE(number && number->numberDecTxt);
        // A loss of 15.5 reads -15: the fraction is cut off, not rounded to 16.
        EXPECT_EQ(number->numberDecTxt->GetText(), "-15");
        // Long enough for the slide to end, hence the far tighter tolerance on the final ratio.
        Seconds(0.4f);
        EXPECT_NEAR(bar->m_HPBar->FillAmount(), c.to, 1e-4f);
    }
    EXPECT_EQ(game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
