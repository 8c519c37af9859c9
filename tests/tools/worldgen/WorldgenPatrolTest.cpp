// The monsters of the generated world in the running game: a save with every monster's tile opened,
// so each sea reveals its monster part when the level controller places it (the last one some
// seconds after the start). Every monster stands on its part's surface right after it is shown,
// walks off from home, and its surface reaches over the water as far as it may need.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GeneratedWorld.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"
#include "game/avatar/EntityMonster.h"
#include "game/data/CombatRows.h"
#include "tests/common/OpenedTilesSave.h"
#include "tests/common/TempPath.h"
#include "tests/game/world/BootedWorld.h"

namespace fs = std::filesystem;

namespace {

// The furthest a patrol point lies from home (sideways, in the home's frame).
constexpr float kPatrolRadius = 15;

struct Watch {
    Marova::EntityMonster* monster = nullptr;
    int shownAt = -1;
    int onSurfaceAt = -1;
};

TEST(WorldgenPatrol, EveryMonsterWalksOnItsPartsSurfaceFromItsShowOn) {
    worldgen::WorldModel model;
    fs::path assets;
    std::string error;
    ASSERT_TRUE(worldgentest::GenerateWorldCopy("worldgen-patrol", model, assets, error)) << error;
    const fs::path save = marova::test::TempPath("marova-worldgen-patrol-save");
    fs::remove_all(save);
    std::vector<std::string> monsterTiles;
    for (const worldgen::PartModel& p : model.parts)
        for (const worldgen::GenObject& o : p.objects)
            if (o.gen == "MonsterGen") monsterTiles.push_back(p.revealedBy);
    ASSERT_EQ(monsterTiles.size(), 8u);
    ASSERT_TRUE(marova::test::WriteOpenedTiles(save, monsterTiles));

    {
        Marova::test::BootedWorld game(assets, save, false, 7);  // seeded: the same patrol points every run
        ASSERT_TRUE(game.booted && game.StartGame());
        engine::World& world = game.world;

        // The five seas are placed 1.5 s apart; the cold sea's two monsters come last.
        std::map<Marova::EntityMonster*, Watch> watch;
        std::vector<Marova::EntityMonster*> found;
        for (int frame = 0; frame < 11 * 60; ++frame) {
            world.Frame(1 / 60.f);
            found.clear();
            for (engine::GameObject* root : world.Roots()) root->GetComponentsInChildren<Marova::EntityMonster>(found);
            for (Marova::EntityMonster* m : found) {
                if (!m->m_MonsterData) continue;
                Watch& w = watch[m];
                if (w.shownAt < 0) w = {m, frame, -1};
                const engine::NavMeshAgent* agent = m->m_agent.Get();
                if (w.onSurfaceAt < 0 && agent && agent->IsOnNavMesh()) w.onSurfaceAt = frame;
            }
        }
        ASSERT_EQ(watch.size(), monsterTiles.size());

        auto* navigation = engine::NavigationSystem::Of(&world);
        ASSERT_TRUE(navigation);
        for (auto& [m, w] : watch) {
            engine::GameObject* gen = m->m_MonsterData->target.Get();
            ASSERT_TRUE(gen && m->MonsterInfo());
            const std::string who = gen->Name();
            EXPECT_LT(w.shownAt, 9 * 60) << who;
            // On ground within a few frames of the show, not only once the delayed rebuild ran.
            EXPECT_GE(w.onSurfaceAt, 0) << who;
            EXPECT_LE(w.onSurfaceAt - w.shownAt, 10) << who;
            EXPECT_TRUE(m->m_agent->IsOnNavMesh()) << who;
            const engine::Vector3 home = m->GetTransform()->Position();
            EXPECT_GT(glm::distance(m->puppet->Position(), home), 1.f) << who << " stayed at home";
            // No hole at home (the generator's own marker is no ground).
            engine::NavLocation atHome;
            EXPECT_TRUE(navigation->Locate(home, engine::Vector3(0.3f, 1, 0.3f), atHome,
                                           gen->GetComponent<engine::NavMeshSurface>()))
                << who;

            // Its own surface reaches over the water as far as the body can be sent: a patrol point,
            // or the hero anywhere in the guard range.
            auto* surface = gen->GetComponent<engine::NavMeshSurface>();
            ASSERT_TRUE(surface && surface->HasData()) << who;
            const float reach = std::max(kPatrolRadius, m->MonsterInfo()->GuardRange());
            const engine::Vector3 up = glm::normalize(home);
            for (int k = 0; k < 12; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / 12;
                const engine::Vector3 side = m->GetTransform()->Rotation() * engine::Vector3(std::sin(a), 0, std::cos(a));
                const engine::Vector3 axis = glm::normalize(glm::cross(up, side));
                const engine::Vector3 there = glm::angleAxis(reach / glm::length(home), axis) * home;
                if (model.tileRegion[size_t(model.sphere->Nearest(worldgen::DVec3(there)))] < 0) continue;  // land
                engine::NavLocation at;
                EXPECT_TRUE(navigation->Locate(there, engine::Vector3(1, 1, 1), at, surface)) << who << " direction " << k;
            }
        }
    }
    fs::remove_all(save);
}

}  // namespace
