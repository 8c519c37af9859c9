// One headless frame of a revealed sea with ten monsters of the shipped templates patrolling their
// part's nav surface, while the hero's body sails a circle through their guard ranges (they chase,
// bite and shoot; the bullets fly and burst).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/AllocCounter.h"
#include "engine/EngineModules.h"
#include "engine/core/Clock.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/World.h"
#include "framework/FrameworkModule.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/settings/SettingsSystem.h"
#include "game/GameModule.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/EntityPirate.h"
#include "game/avatar/Player.h"
#include "game/data/CombatRows.h"
#include "game/data/DataTableExtension.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"

namespace {

using namespace Marova;
namespace fs = std::filesystem;

// Sets up a patch of sea on a globe with a hero and ten monsters, then times whole world frames.
// The Arena constructor works in order of dependency: asset folder, world and modules, data
// tables, nav surface, entities and finally the warm-up. Step moves the hero and runs one frame,
// in the warm-up and in the measured loop alike, so the timed frames continue the same voyage.
// Game systems are reached through the static members of GameEntry, which the constructor sets up
// and the destructor binds again to an empty world.
constexpr float kGlobe = 72.9f;

// Scales (x, kGlobe, z) back to length kGlobe. (0, 0) gives the top of the globe, and (16, 0)
// lands at about (15.6, 71.2, 0), a little nearer the top than x suggests.
engine::Vector3 OnGlobe(float x, float z) { return glm::normalize(engine::Vector3(x, kGlobe, z)) * kGlobe; }

// The part's walkable water: a grid on the globe around its top.
class SeaPatch : public engine::Component, public engine::GeometrySource {
    MAROVA_COMPONENT(SeaPatch)
public:
    // Appends to what the caller has already collected, so the new indices start at the vertex
    // count found on entry. The patch runs from -24 to 24 both ways, which takes in the monsters'
    // homes at 12 and the hero's circle at 16. Its 33 x 33 vertices form 32 x 32 cells of 1.5
    // units, 2048 triangles in all.
    bool AppendWorldTriangles(std::vector<engine::Vector3>& verts, std::vector<int>& indices) const override {
        constexpr float half = 24;
        constexpr int cells = 32;
        const int base = static_cast<int>(verts.size());
        const float step = 2 * half / cells;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) verts.push_back(OnGlobe(-half + i * step, -half + j * step));
        const int row = cells + 1;
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // Corner a + 1 is the neighbour in x and a + row the one in z. Going a, a + row, a
                // + 1 gives both triangles a right-hand normal that points away from the globe's
                // centre. The first cell of an empty list yields 0, 33, 1 and 1, 33, 34.
                const int a = base + j * row + i;
                indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
            }
        return true;
    }
};

struct Arena {
    fs::path folder;
    // Held by pointer so that the destructor can end the world before it rebinds GameEntry and
    // removes the folder.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    // Null if no hero was found after the first frames; Step then only runs the frame, and the
    // benchmark is skipped.
    engine::Transform* hero = nullptr;
    float angle = 0;

    Arena() {
        folder = fs::temp_directory_path() / ("marova_bench_combat_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        std::error_code ec;
        // The assets folder is a sibling of the folder that holds the executable, hence the two
        // parent steps.
        const fs::path shipped = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "assets";
        for (const char* group : {"Monster", "Bullet"}) {
            fs::create_directories(folder / "Assets/Main/Entities" / group);
            fs::copy(shipped / "Assets/Main/Entities" / group, folder / "Assets/Main/Entities" / group,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        }
        fs::create_directories(folder / "Assets/Main/Entities/Player");
        {
            // The body is kinematic and without gravity because Step places it directly each
            // frame.
            std::FILE* f = std::fopen((folder / "Assets/Main/Entities/Player/Player.json").c_str(), "w");
            std::fputs(R"({"name": "Player", "layer": "jiaose", "components": [
                {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                {"type": "SphereCollider", "radius": 0.8}]})",
                       f);
            std::fclose(f);
        }
        engine::Clock::SetFixed(1'700'000'000);
        world->MakeCurrent();
        auto& layers = world->GetLayers();
        // The player file above refers to its layer by this name, while the globe below uses the
        // number 13 directly.
        layers.SetName(6, "jiaose");
        layers.SetName(11, "Bullet");
        layers.SetName(13, "Terrain");
        layers.SetName(14, "Monster");
        engine::InstallEngine(*world);
        // Entity files name their components by type, so the types are registered before any
        // entity is shown.
        framework::RegisterFrameworkComponents(world->Registry());
        RegisterGameModule(world->Registry());
        framework::InstallFramework(*world, folder.string());
        framework::InstallSettings(*world, (folder / "save").string());
        world->CreateGameObject("Launcher");
        EntityExtension::ResetRun();
        // Has to follow the installs and come before the table rows, which go through
        // GameEntry::DataTable.
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
        RegisterAllRowTypes(*GameEntry::DataTable);
        Rows("EntityGroup", "\t2\tMonster\t60\t16\t60\t0\n\t3\tBullet\t30\t32\t30\t0\n\t4\tPlayer\t60\t1\t60\t0\n");
        // The last column repeats a group name from the EntityGroup rows, and the column before it
        // is the path of the entity's file below Assets/Main/Entities.
        Rows("Entity",
             "\t109\tPirate\tPirate\tMonster/Pirate\tMonster\n\t150\tSnakehead\tSnakehead\tMonster/Snakehead\tMonster\n"
             "\t151\tShark\tShark\tMonster/Shark\tMonster\n\t152\tOctopus\tOctopus\tMonster/Octopus\tMonster\n"
             "\t506\tOctopusAttBullet\tOctopusAttBullet\tBullet/OctopusAttBullet\tBullet\n"
             "\t507\tPirateBullet\tPirateBullet\tBullet/PirateBullet\tBullet\n"
             "\t999\tPlayer\tPlayer\tPlayer/Player\tPlayer\n");
        // The number after the two names is an id from the Entity rows: monster 101 uses entity
        // 150, the Snakehead.
        Rows("Monster",
             "\t101\tSnakehead\tSnakehead\t150\tFish\t0\t1\t30\tCoin,20;Fish,3\t8\t1\t3\t1.5\t12\t20\t3.5\t60\t0\n"
             "\t102\tShark\tShark\t151\tFish\t0\t1\t45\tCoin,40;Fish,6\t15\t3\t3.5\t1.8\t14\t22\t4\t120\t0\n"
             "\t103\tOctopus\tOctopus\t152\tFish\t0\t1\t60\tCoin,80;Coral,10\t20\t5\t9\t2.5\t16\t24\t3\t200\t1\n"
             "\t107\tPirate\tPirate\t109\tPirate\t0\t1\t90\tCoin,100;Wood,20\t12\t4\t10\t2\t18\t26\t3\t150\t1\n");
        // No level is set up here, so this handler turns each request into a ShowEntity call with
        // the type and data the event carries.
        GameEntry::Event->Subscribe(ShowEntityInLevelEventArgs::EventId(), [](void*, const framework::GameEventArgs& e) {
            const auto& show = static_cast<const ShowEntityInLevelEventArgs&>(e);
            EntityExtension::ShowEntity(show.entityType, show.entityData);
        });

        engine::GameObject* globe = world->CreateGameObject("Globe");
        globe->SetLayer(13);
        globe->AddComponent<engine::SphereCollider>()->SetRadius(kGlobe);
        engine::GameObject* part = world->CreateGameObject("Monster_0");
        part->GetTransform()->SetPosition(OnGlobe(0, 0));
        part->AddComponent<engine::NavMeshSurface>();
        // The sea geometry sits on a child of the object with the nav surface; that parent is also
        // the target given to every monster.
        world->CreateGameObject("patrol", part->GetTransform())->AddComponent<SeaPatch>();

        auto heroData = std::make_shared<PlayerEntityData>(Player::kEntityId, Player::kEntityId);
        // The same point as angle 0 in Step, so the hero starts on his circle.
        heroData->Position = OnGlobe(16, 0);
        EntityExtension::ShowEntity<Player>(heroData);
        // Pairs of Monster row id and entity id, which must agree with the tables above. Taking i
        // % 4 over ten monsters gives three Snakeheads, three Sharks, two Octopuses and two
        // Pirates.
        const int kinds[][2] = {{101, 150}, {102, 151}, {103, 152}, {107, 109}};
        for (int i = 0; i < 10; ++i) {
            const int* kind = kinds[i % 4];
            auto data = std::make_shared<MonsterEntityData>(EntityExtension::GenerateSerialId(), kind[1]);
            data->DataId = kind[0];
            data->monsterInfo = GameEntry::DataTable->GetDataTable<DRMonster>()->GetDataRow(kind[0]);
            // Homes lie 36 degrees apart on a circle of radius 12, inside the hero's circle of 16.
            const float a = 6.2831853f * static_cast<float>(i) / 10;
            data->Position = OnGlobe(12 * std::cos(a), 12 * std::sin(a));
            // Turns the local up axis to the outward normal, so that the monster stands upright on
            // the curved surface.
            data->Rotation = engine::math::FromToRotation({0, 1, 0}, glm::normalize(data->Position));
            data->target = part;
            data->mapId = 101;
            if (kind[1] == 109)
                EntityExtension::ShowEntity<EntityPirate>(data);
            else
                EntityExtension::ShowEntity<EntityMonster>(data);
        }
        // The hero is looked up only after these frames, which give the shown entities time to
        // come up.
        for (int i = 0; i < 10; ++i) world->Frame(1.f / 60);
        // With this much health, bites and bullets do not end the fight during the run.
        if (Player* p = Player::Find()) p->Hp = p->maxHp = 1e12f;
        hero = EntityMonster::HeroTransform();
        // Warm up: every monster has met the hero once and the bullet pool is filled.
        for (int i = 0; i < 60 * 20; ++i) Step();
    }
    ~Arena() {
        // Once the world is gone, GameEntry is initialised against an empty current one, so that
        // it does not keep pointing at destroyed systems. The folder goes last, when the old world
        // can no longer use it.
        world.reset();
        engine::World empty;
        empty.MakeCurrent();
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
        engine::Clock::UseSystem();
        fs::remove_all(folder);
    }
    // The hero sails a circle of radius 16 around the part, once every 20 s.
    void Step() {
        // 1200 steps make one turn, 0.3 degrees each, so the warm-up is exactly one lap.
        angle += 6.2831853f / (60 * 20);
        if (hero) hero->SetPosition(OnGlobe(16 * std::cos(angle), 16 * std::sin(angle)));
        world->Frame(1.f / 60);
    }
    static void Rows(const std::string& tableName, const std::string& lines) {
        std::string error;
        DataTableExtension::AddTextRows(*GameEntry::DataTable, tableName, lines, error);
    }
};

void BM_CombatSeaFrame(benchmark::State& state) {
    Arena arena;
    // Eleven is the hero plus ten monsters. Bullets in flight can raise the count, so only a lower
    // one means a failed setup.
    if (!arena.hero || GameEntry::Entity->EntityCount() < 11) {
        state.SkipWithError("the arena did not come up");
        return;
    }
    // Read after the arena is built, which keeps setup and warm-up out of the count.
    const long long before = static_cast<long long>(marova::app::AllocationCount());
    for (auto _ : state) arena.Step();
    const long long allocs = static_cast<long long>(marova::app::AllocationCount()) - before;
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
    state.counters["entities"] = GameEntry::Entity->EntityCount();
    // How far the bodies are from home on average: they do walk.
    double away = 0;
    int monsters = 0;
    for (framework::Entity* e : GameEntry::Entity->GetAllLoadedEntities())
        if (auto* m = e->GetGameObject()->GetComponent<EntityMonster>(); m && m->puppet) {
            away += glm::distance(m->puppet->Position(), m->GetTransform()->Position());
            ++monsters;
        }
    // Monsters without a puppet are left out of the average; if none has one, the result is 0
    // instead of a division by zero.
    state.counters["body_from_home"] = monsters ? away / monsters : 0;
}
BENCHMARK(BM_CombatSeaFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
