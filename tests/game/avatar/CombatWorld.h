/*
 * Sets up what a fight test needs and offers helpers to put fighters into it. The constructor
 * names the layers, adds table rows, places the templates, builds the ground and finally steps one
 * frame. After that a test adds its monster rows, brings in entities with the Show helpers, which
 * step frames until the entity exists, and lets time pass with Seconds. Rows, templates and ground
 * have to be there before an entity that relies on them is shown, so this order must be kept.
 */
#pragma once
// A small fight arena on top of the dispatcher's world: a globe of radius 64 ("Terrain"), a
// walkable patch on its top (the monster part's nav surface), the shipped monster and bullet
// templates, a stand-in hero (entity 999 with the Player logic) and the level controller's show
// of requested entities.
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../actions/ActionWorld.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Transform.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "game/avatar/EntityBullet.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/EntityPirate.h"
#include "game/avatar/Player.h"
#include "game/data/CombatRows.h"
#include "game/world/EntityExtension.h"

namespace Marova::test {

// Radius of the ground sphere. The patch and the hero's and monsters' places build on it, so they
// move together when it changes.
constexpr float kGlobe = 64;
constexpr int kBulletLayer = 11;
constexpr int kMonsterLayer = 14;

// A square grid of triangles lying on the globe around its top, 2 * half wide.
class GlobePatch : public engine::Component, public engine::GeometrySource {
    MAROVA_COMPONENT(GlobePatch)
public:
    // With 40 cells over a width of 40, one cell is 1 unit wide before it is bent onto the globe.
    float half = 20;
    int cells = 40;
    // Pulls a point of the plane y = 64 toward the centre until it lies on the sphere. (20, 64, 0)
    // has length 67.05, is scaled by 0.954 and lands at about (19.1, 61.1, 0), so the patch ends
    // slightly short of half.
    static engine::Vector3 OnGlobe(float x, float z) { return glm::normalize(engine::Vector3(x, kGlobe, z)) * kGlobe; }
    bool AppendWorldTriangles(std::vector<engine::Vector3>& verts, std::vector<int>& indices) const override {
        // The arrays may already hold triangles from other sources; without this offset the new
        // indices would point at their vertices.
        const int base = static_cast<int>(verts.size());
        const float step = 2 * half / static_cast<float>(cells);
        // Both loops include the far edge, because a row of 40 cells needs 41 points: 41 * 41 =
        // 1681 vertices in all.
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) verts.push_back(OnGlobe(-half + i * step, -half + j * step));
        const int row = cells + 1;
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // a is the cell's corner with the lowest x and z, and a + row is the next point in
                // z. With base 0 the first cell gives (0, 41, 1) and (1, 41, 42); both triangles
                // wind the same way, with their normals pointing away from the globe. Swapping two
                // indices would turn a face inward.
                int a = base + j * row + i;
                indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
            }
        return true;
    }
};

class CombatWorld : public ActionWorld {
public:
    engine::GameObject* part = nullptr;  // the monster generator's object with the nav surface
    // The top of the globe, where the nav surface sits and where ShowMonster places its monsters.
    engine::Vector3 home{0, kGlobe, 0};

    CombatWorld() {
        auto& layers = game.World().GetLayers();
        layers.SetName(kBulletLayer, "Bullet");
        layers.SetName(kMonsterLayer, "Monster");
        // Rows are tab-separated text with an empty first column and a line end after each. The
        // group names here must match the last column of the Entity rows below.
        game.AddRows("EntityGroup",
                     "\t2\tMonster\t60\t16\t60\t0\n\t3\tBullet\t30\t32\t30\t0\n\t4\tPlayer\t60\t1\t60\t0\n");
        game.AddRows("Entity",
                     "\t109\tPirate\tPirate\tMonster/Pirate\tMonster\n"
                     "\t150\tSnakehead\tSnakehead\tMonster/Snakehead\tMonster\n"
                     "\t506\tOctopusAttBullet\tOctopusAttBullet\tBullet/OctopusAttBullet\tBullet\n"
                     "\t507\tPirateBullet\tPirateBullet\tBullet/PirateBullet\tBullet\n"
                     "\t700\tBullet\tBullet\tBullet/Bullet\tBullet\n"
                     "\t999\tPlayer\tPlayer\tPlayer/Player\tPlayer\n");
        for (const char* t : {"Monster/Pirate", "Monster/Snakehead", "Bullet/OctopusAttBullet", "Bullet/PirateBullet",
                              "Bullet/Bullet"})
            CopyShippedTemplate(t);
        // The hero gets a minimal template of its own, just a sphere collider on a layer, in place
        // of a shipped one.
        game.WriteAsset("Assets/Main/Entities/Player/Player.json",
                        R"({"name": "Player", "layer": "jiaose", "components": [{"type": "SphereCollider", "radius": 0.8}]})");
        // Left at the origin, so a point's height above the ground is its distance from the origin
        // minus 64.
        engine::GameObject* globe = game.World().CreateGameObject("Globe");
        globe->SetLayer(8);
        globe->AddComponent<engine::SphereCollider>()->SetRadius(kGlobe);
        part = game.World().CreateGameObject("Monster_0");
        part->GetTransform()->SetPosition(home);
        auto* surface = part->AddComponent<engine::NavMeshSurface>();
        surface->settings.cellSize = 0.25f;
        surface->settings.cellHeight = 0.1f;
        // A child of the surface's object, so that the bake can find it. Its vertices are already
        // in world space, so the parent's position does not shift them.
        game.World().CreateGameObject("patrol", part->GetTransform())->AddComponent<GlobePatch>();
        GameEntry::Event->Subscribe(ShowEntityInLevelEventArgs::EventId(), [](void*, const framework::GameEventArgs& e) {
            const auto& show = static_cast<const ShowEntityInLevelEventArgs&>(e);
            EntityExtension::ShowEntity(show.entityType, show.entityData);
        });
        // Must stay after the patch is added, or there would be nothing to bake.
        game.Frame();  // bakes the surface
    }

    // Copies the shipped text unchanged to the same asset path in the test's own asset folder,
    // where the entity rows lead the loader.
    void CopyShippedTemplate(const std::string& name) {
        const std::string asset = "Assets/Main/Entities/" + name + ".json";
        std::ifstream in(std::string(MAROVA_ASSET_DIR) + "/" + asset);
        std::stringstream text;
        text << in.rdbuf();
        game.WriteAsset(asset, text.str());
    }

    // The monster row: Attack 8, Defend 5, AttackRange 3, AttackSpeed 1.5, GuardRange 12.
    void AddMonsterRow(int id, const std::string& name, int entity, int renew, float moveSpeed, int attackType) {
        // The columns have to keep the order in which the monster row is parsed. std::to_string
        // writes moveSpeed with six decimals, 2.5 as 2.500000.
        game.AddRows("Monster", "\t" + std::to_string(id) + "\t" + name + "\t" + name + "\t" + std::to_string(entity) +
                                    "\tFish\t0\t1\t" + std::to_string(renew) + "\tCoin,20\t8\t5\t3\t1.5\t12\t20\t" +
                                    std::to_string(moveSpeed) + "\t60\t" + std::to_string(attackType) + "\n");
    }

    // The id is copied first because data is moved away in the next statement. Gives up after 10
    // frames and returns null, as it also does when the entity lacks a T.
    template <class T>
    T* ShowAndWait(std::shared_ptr<EntityData> data) {
        const int id = data->Id;
        EntityExtension::ShowEntity<T>(std::move(data));
        for (int i = 0; i < 10 && !GameEntry::Entity->HasEntity(id); ++i) game.Frame();
        framework::Entity* e = GameEntry::Entity->GetEntity(id);
        return e ? e->GetGameObject()->GetComponent<T>() : nullptr;
    }

    // The row for monsterId must have been added with AddMonsterRow before this call, since the
    // monster takes its values from it. The nav surface's object is handed over as the target.
    template <class T = EntityMonster>
    T* ShowMonster(int monsterId, int entityType) {
        auto data = std::make_shared<MonsterEntityData>(EntityExtension::GenerateSerialId(), entityType);
        data->DataId = monsterId;
        data->Position = home;
        data->target = part;
        data->mapId = 101;
        data->monsterInfo = GameEntry::DataTable->GetDataTable<DRMonster>()->GetDataRow(monsterId);
        return ShowAndWait<T>(std::move(data));
    }

    // Uses the fixed player id as both entity id and type, so there is room for one hero at a
    // time. The values are set on the logic after the show, and hp becomes both the current and
    // the maximum health.
    Player* ShowHero(engine::Vector3 at, float hp = 100) {
        auto data = std::make_shared<PlayerEntityData>(Player::kEntityId, Player::kEntityId);
        data->Position = at;
        Player* p = ShowAndWait<Player>(std::move(data));
        if (p) {
            p->Hp = p->maxHp = hp;
            p->Defend = 4;
            // The hero heals a fifth of its maximum 4 s after a fight ends; these tests count
            // every hit, so the timer is kept far from due.
            p->m_recoverTS = -1e6f;
        }
        return p;
    }
    // Sets the position directly, so the hero jumps and nothing on the way is touched. A hero must
    // have been shown before.
    static void MoveHero(engine::Vector3 to) { EntityMonster::HeroTransform()->SetPosition(to); }

    // Rounds to the nearest frame count, 0.4 s at 1/60 being 24 frames; plain truncation could
    // lose one to float error.
    void Seconds(float s, float dt = 1.f / 60) { game.Frames(static_cast<int>(std::lround(s / dt)), dt); }
};

}  // namespace Marova::test
