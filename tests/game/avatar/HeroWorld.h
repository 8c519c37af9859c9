/*
 * Builds a playable setting around one hero in a constructor and gives tests helpers to place
 * things near it and to run frames. The order of the build matters: layer names, table rows and
 * assets come first, then the stores that read them, the planet, the body with its camera, the
 * bars if asked for, and last the hero, who takes over that body. Positions are worked out from
 * the body on a sphere around the world's origin, so the radial direction serves as up everywhere.
 * Nodes and monsters go through the same entity path as the hero and come back as components, or
 * null if they are not there after a frame.
 */
#pragma once
// A small game around the real hero: the hero's template and its body (the "role" of the generated
// main scene, with its animator) on a bare planet of the real size, the stores the hero reads, a
// main camera with its storm child, and stand-ins for the resource nodes and monsters that other
// subsystems bring.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../common/GameFixture.h"
#include "../world/BarWorld.h"
#include "engine/camera/Camera.h"
#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/Player.h"
#include "game/avatar/Puppet.h"
#include "game/avatar/Targetter.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/GameEntry.h"
#include "game/world/CustomBarCompent.h"
#include "game/world/EntityExtension.h"
#include "game/world/FightBarComponent.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/HPBarComponent.h"
#include "game/world/MatTargetable.h"

namespace Marova::test {

// A resource node: takes over the model handed in its show record.
class StandInNode : public MatTargetable {
    MAROVA_COMPONENT(StandInNode)
public:
    // The base class handles the record first; then the model is taken from it. A record of
    // another type leaves matObject as it was.
    void OnShow(framework::UserData* userData) override {
        MatTargetable::OnShow(userData);
        if (auto* d = dynamic_cast<MatEntityData*>(userData)) matObject = d->target.Get();
    }
};

// A monster that stands still: only what the hero looks at (status, body, live entity).
class StandInMonster : public EntityMonster {
    MAROVA_COMPONENT(StandInMonster)
public:
    // Calls EntityLogicEx directly and so passes over EntityMonster's own set-up. The puppet is
    // the first child of the template, here the "body" of Snake.json; without children it stays
    // unset.
    void OnInit(framework::UserData* userData) override {
        EntityLogicEx::OnInit(userData);
        if (GetTransform()->ChildCount() > 0) puppet = GetTransform()->GetChild(0);
    }
    void OnShow(framework::UserData* userData) override { EntityLogicEx::OnShow(userData); }
    void OnHide(bool isShutdown, framework::UserData* userData) override { EntityLogicEx::OnHide(isShutdown, userData); }
    // Left empty so that no monster behaviour runs: it neither moves nor attacks while the hero is
    // tested against it.
    void OnUpdate(float, float) override {}
};

// Reads the file in binary, so its bytes arrive unchanged. A file that cannot be opened yields an
// empty string and no error.
inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HeroWorld {
public:
    static constexpr float kSurface = 73;  // the sea sphere of the real world
    // Holds the world and the components that the raw pointers below refer to, so those are valid
    // only as long as this object lives.
    GameFixture game;
    PlayerEquip* equip = nullptr;
    PlayerHero* rank = nullptr;
    BuildInfoComponent* builds = nullptr;
    PlayerMaterial* bag = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* camera = nullptr;
    Player* hero = nullptr;
    // With the world bars: the launcher's canvas and the bars the hero shows on.
    HPBarComponent* hpBars = nullptr;
    FightBarComponent* numbers = nullptr;
    CustomBarCompent* custom = nullptr;

    explicit HeroWorld(bool withBars = false) {
        auto& layers = game.World().GetLayers();
        // The index plus 6 is the layer number: "HexItem" becomes 9, "Mat" 10, "Terrain" 13 and
        // "Monster" 14. The null entry leaves layer 7 without a name here. The order must not
        // change, since the planet and the land use the bare numbers 13 and 9, while the templates
        // below use the names.
        const char* names[] = {"jiaose", nullptr, "City", "HexItem", "Mat", "Bullet", "Area", "Terrain", "Monster"};
        for (int i = 0; i < 9; ++i)
            if (names[i]) layers.SetName(6 + i, names[i]);
        engine::Physics::SetGravity({0, -9.81f, 0});
        game.AddRows("Material", "\t1002\tCoral\tCoral\t1\t0\t6\t\tReef\t0\tCoral\t1\tCoral\n");
        // Ranks 1 and 2 sail the same boat; rank 3 another.
        game.AddRows("HeroLevel",
                     "\t1\tSailor\tH1\tBoatA\t\t0\t100\t2\tA\t\n"
                     "\t2\tMate\tH2\tBoatA\t\t0\t150\t4\tB\t\n"
                     "\t3\tCaptain\tH3\tBoatB\t\t0\t220\t6\tC\t\n");
        // All three tools name the same model, "Tool", so a single small asset serves them.
        game.AddRows("Equip",
                     "\t1001\t1\t1\t0\t1\tRod\tFishingrod\t0\tDock\tR\tRo\t1\t0\t0\t0\t\tTool\t\n"
                     "\t2001\t2\t1\t0\t1\tHammer\tHarmmer\t0\tDock\tH\tHo\t3\t0\t0\t0\t\tTool\t\n"
                     "\t3001\t3\t1\t0\t1\tGun\tWeapon\t0\tDock\tW\tWo\t10\t0\t12\t1\t\tTool\t\n");
        // Ties the build kind 103 to material 1002 from the row above; ShowNode uses both numbers.
        game.AddRows("Build", "\t103\t103\tCoral\tCoral\tReef\t1\tCoral\t1002\t300\t20\n");
        // The ids are the ones passed when entities are shown: 999 for the hero, 103 for nodes and
        // 150 for monsters. The paths match the template files written below, so a change here
        // needs one there.
        game.AddRows("Entity",
                     "\t999\tPlayer\tPlayer\tPlayer/Player\tPlayer\n"
                     "\t103\tCoral\tCoral\tWorld/Coral\tWorld\n"
                     "\t150\tSnake\tSnake\tWorld/Snake\tMonster\n");
        const std::string assets = MAROVA_ASSET_DIR;
        // The hero's template is copied from the real assets, so the tests run against its actual
        // components rather than a cut-down copy.
        game.WriteAsset("Assets/Main/Entities/Player/Player.json",
                        ReadText(assets + "/Assets/Main/Entities/Player/Player.json"));
        // These models need only exist under the names used by the rank and equipment rows, so
        // each is an object with nothing but a name.
        for (const char* model : {"BoatA", "BoatB", "Tool"})
            game.WriteAsset(std::string("Assets/Main/Entities/Equip/") + model + ".json",
                            std::string(R"({"name": ")") + model + "\"}");
        // The trigger sits on a child in the "Mat" layer, so whatever touches it gets the child's
        // object and not the node's root.
        game.WriteAsset("Assets/Main/Entities/World/Coral.json", R"({"name": "Coral", "layer": "Mat", "children": [
            {"name": "Hit", "layer": "Mat", "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true}]}]})");
        game.WriteAsset("Assets/Main/Entities/World/Snake.json",
                        R"({"name": "Snake", "layer": "Monster", "children": [{"name": "body"}]})");

        bag = game.Add<PlayerMaterial>();
        equip = game.Add<PlayerEquip>();
        rank = game.Add<PlayerHero>();
        builds = game.Add<BuildInfoComponent>();
        auto* action = game.Add<PlayerActionComponent>();
        // The stores are filled only after the tables have been written, as their contents come
        // from those rows.
        bag->initMaterial();
        equip->initEquip();
        rank->initHero();
        builds->initBuilds();
        action->Start();

        // A bare sphere collider at the origin, on the "Terrain" layer: enough to carry the hero,
        // with nothing to draw.
        engine::GameObject* planet = game.World().CreateGameObject("Globe");
        planet->SetLayer(13);
        planet->AddComponent<engine::SphereCollider>()->SetRadius(kSurface);
        BuildBody(assets + "/Assets/Main/Scenes/Main.json");
        // The bars come before the hero, so that they are in place from its first frame.
        if (withBars) AddBars();
        ShowHero();
    }

    // A void method of its own because ASSERT_* returns from the function it stands in, which a
    // constructor does not allow.
    void AddBars() {
        engine::GameObject* canvas = LoadBarCanvas(game.World());
        ASSERT_NE(canvas, nullptr);
        hpBars = AddBar<HPBarComponent>(game, canvas, "HPBar", "HPBarItem");
        numbers = AddBar<FightBarComponent>(game, canvas, "FightBar", "FightBarItem");
        custom = game.Add<CustomBarCompent>();
        custom->instanceRoot = canvas->GetTransform()->Find("GameBar/CustomBar");
        // Each template must exist on the canvas under exactly this name; a missing one stops the
        // set-up here and is named in the failure.
        for (const char* name : {"LostBar", "AwardIcon", "HotBubble"}) {
            engine::Transform* t = canvas->GetTransform()->Find(std::string("GameBar/Templates/") + name);
            ASSERT_NE(t, nullptr) << name;
            custom->templates.emplace_back(t->GetGameObject());
        }
        Frame();
        GameEntry::GameBar->startGuide();  // damage numbers only once the game has started
    }

    // The body from the generated main scene, with the main camera its input is read in.
    void BuildBody(const std::string& sceneFile) {
        std::string error;
        auto scene = engine::Prefab::FromFile(sceneFile, &error);
        ASSERT_TRUE(scene) << error;
        const engine::json::Value* role = nullptr;
        // Searches the top-level objects only; the rest of the scene is not created.
        for (const auto& o : scene->Doc()["objects"].GetArray())
            if (std::string(o["name"].GetString()) == "role") role = &o;
        ASSERT_NE(role, nullptr);
        // The first child of "role" is taken as the body, and its position decides where the
        // camera goes before anything is instantiated.
        const engine::Vector3 at = engine::json::GetVec3((*role)["children"][0], "position", engine::Vector3(0));
        const engine::Vector3 n = glm::normalize(at);
        camera = game.World().CreateGameObject("Main Camera");
        camera->AddComponent<engine::Camera>();
        // 20 units out from the planet and 10 along z. The sideways part matters: from straight
        // above, the view direction would be parallel to the up vector given to LookAt, and the
        // camera's roll would be undefined.
        camera->GetTransform()->SetPosition(at + n * 20.f + engine::Vector3(0, 0, 10));
        camera->GetTransform()->LookAt(at, n);
        game.World().CreateGameObject("StormEffect", camera->GetTransform())->SetActive(false);
        // Creates just this one node with its children from the shared scene document, not the
        // whole scene.
        game.World().InstantiateNode(scene->SharedDoc(), *role, nullptr, sceneFile);
        body = engine::GameObject::Find("role/puppet");
        ASSERT_NE(body, nullptr);
    }

    void ShowHero() {
        // The record hands over the existing body and repeats its position and rotation, so the
        // hero starts exactly where the body stands.
        auto data = std::make_shared<PlayerEntityData>(EntityExtension::PlayerEntityId(), 999);
        data->sceneTarget = body;
        data->Position = body->GetTransform()->Position();
        data->Rotation = body->GetTransform()->Rotation();
        EntityExtension::ShowEntity<Player>(data);
        // The entity may not be there at once, so up to 5 frames are given to it; the loop ends as
        // soon as the hero is found.
        for (int i = 0; i < 5 && !hero; ++i) {
            Frame();
            hero = Player::Find();
        }
        ASSERT_NE(hero, nullptr);
        // A few more frames, so that tests begin after the hero's first updates.
        Frames(3);
    }

    void Frame(float dt = 0.02f) { game.Frame(dt); }
    void Frames(int n, float dt = 0.02f) { game.Frames(n, dt); }
    // Runs until pred holds, at most maxFrames; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        // The condition is tested before each frame and once more after the last, so success in
        // the final frame still counts. With maxFrames 0 it is tested once and no frame runs.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    engine::Vector3 BodyPosition() const { return body->GetTransform()->Position(); }
    // Works because the planet's centre is the origin: the normalized position is the outward
    // normal.
    engine::Vector3 Up() const { return glm::normalize(BodyPosition()); }
    // A point on the sea surface `ahead` units from the body along its tangent plane.
    engine::Vector3 Beside(float ahead) const {
        engine::Vector3 n = Up();
        // Crossing with the y axis gives a direction along the surface. It needs a body away from
        // the poles, where the normal is parallel to y and the product is zero.
        engine::Vector3 t = glm::normalize(glm::cross(n, engine::Vector3(0, 1, 0)));
        // The step along the tangent leaves the sphere, so the point is pulled back to radius
        // 73.5. For short steps the distance hardly changes: 4 units from a body at that radius
        // end up about 3.996 away. A negative value gives the opposite side.
        return glm::normalize(BodyPosition() + t * ahead) * (kSurface + 0.5f);
    }

    // A node of the kind Coral with a full stock, `ahead` units from the hero.
    StandInNode* ShowNode(const std::string& modelName, float ahead, int dataId = 1002) {
        engine::GameObject* model = game.World().CreateGameObject(modelName);
        // The stock record is loaded under the model's name before the node is shown. Two nodes in
        // one test should therefore have different model names.
        EXPECT_NE(builds->loadInfo(103, modelName, EnumCity::ShallowSea), nullptr);
        auto data = std::make_shared<MatEntityData>(EntityExtension::GenerateSerialId(), 103);
        data->DataId = dataId;
        // This is the object StandInNode takes over as its matObject when shown.
        data->target = model;
        data->Position = Beside(ahead);
        EntityExtension::ShowEntity<StandInNode>(data);
        Frame();
        framework::Entity* e = GameEntry::Entity->GetEntity(data->Id);
        // Null when the entity is not there after the one frame, so callers should check before
        // use.
        return e ? e->GetGameObject()->GetComponent<StandInNode>() : nullptr;
    }

    // Works like ShowNode, but needs neither a model nor a stock record: the template brings its
    // own body.
    StandInMonster* ShowMonster(float ahead) {
        auto data = std::make_shared<MonsterEntityData>(EntityExtension::GenerateSerialId(), 150);
        data->Position = Beside(ahead);
        EntityExtension::ShowEntity<StandInMonster>(data);
        Frame();
        framework::Entity* e = GameEntry::Entity->GetEntity(data->Id);
        return e ? e->GetGameObject()->GetComponent<StandInMonster>() : nullptr;
    }

    // A slab of land under the body: the desert test's ray finds it.
    engine::GameObject* LandUnderHero() {
        engine::GameObject* land = game.World().CreateGameObject("land");
        // Layer 9 is "HexItem" in the list set up by the constructor.
        land->SetLayer(9);
        land->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 4});
        // Turns the slab's thin axis to the local up, so it lies flat under the body wherever that
        // stands on the planet. Its centre is 2 units down and it is 0.2 thick, so the top face is
        // 1.9 below the body.
        land->GetTransform()->SetPositionAndRotation(BodyPosition() - Up() * 2.f,
                                                     engine::math::FromToRotation({0, 1, 0}, Up()));
        return land;
    }
};

}  // namespace Marova::test
