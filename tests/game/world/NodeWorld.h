#pragma once
// Resource nodes in a small game: node, chip, stand and burst templates with their rows, a hero
// stand-in (entity 999) with its body "role/puppet", and node models shown through their generator.
#include <memory>
#include <string>

#include "../../common/GameFixture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/entity/EntityManager.h"
#include "game/shell/GameEntry.h"
#include "game/world/Coral.h"
#include "game/world/EntityExtension.h"
#include "game/world/MatGen.h"

namespace Marova::test {

class HeroStandIn : public EntityLogicEx {
    MAROVA_COMPONENT(HeroStandIn)
};

constexpr int kChipType = 250;
constexpr int kStandType = 610;
constexpr int kBurstType = 401;
inline const engine::Vector3 kBodyAt{0, 73.5f, 0};

// Node types 103 (Coral), 105 (Reef), 106 (Petrol) and 108 (Iceberg) with one node template;
// every type throws chip 250 and bursts 401; coral and petrol have stand 610.
inline void AddNodeContent(GameFixture& game) {
    game.AddRows("Entity",
                 "\t103\tCoral\tCoral\tBuild/Node\tDefault\n\t105\tReef\tReef\tBuild/Node\tDefault\n"
                 "\t106\tPetrol\tPetrol\tBuild/Node\tDefault\n\t108\tIceberg\tIceberg\tBuild/Node\tDefault\n"
                 "\t250\tCoralChip\tCoralChip\tChip\tParticle\n\t401\tCoreBomParticle\tCoreBomParticle\tBurst\tParticle\n"
                 "\t610\tCoralStand\tCoralStand\tStand\tParticle\n\t999\tPlayer\tPlayer\tPlayer/Hero\tPlayer\n");
    std::string particles;
    int id = 0;
    for (int type : {103, 105, 106, 108}) {
        particles += "\t" + std::to_string(++id) + "\t" + std::to_string(type) + "\t108\t250\t0\t0\t0\n";
        particles += "\t" + std::to_string(++id) + "\t" + std::to_string(type) + "\t102\t401\t1\t0\t0\n";
    }
    particles += "\t20\t103\t111\t610\t1\t0\t0\n\t21\t106\t111\t610\t1\t0\t0\n";
    game.AddRows("EntityParticle", particles);
    game.WriteAsset("Assets/Main/Entities/Build/Node.json", R"({"name": "Node", "children": [
        {"name": "Reach", "components": [{"type": "CapsuleCollider", "isTrigger": true}]},
        {"name": "Body", "children": [{"name": "Collider", "components": [{"type": "CapsuleCollider"}]}]}]})");
    game.WriteAsset("Assets/Main/Entities/Player/Hero.json", R"({"name": "Hero"})");
    game.WriteAsset("Assets/TX/Particles/Chip.json", R"({"name": "Chip"})");
    game.WriteAsset("Assets/TX/Particles/Burst.json",
                    R"({"name": "Burst", "components": [{"type": "ParticleSystem", "duration": 0.5, "loop": false}]})");
    game.WriteAsset("Assets/TX/Particles/Stand.json",
                    R"({"name": "Stand", "components": [{"type": "ParticleSystem", "duration": 2, "loop": true}]})");
}

// The hero's entity and body; the body sits on the sphere above the origin.
inline engine::GameObject* AddHero(GameFixture& game) {
    engine::GameObject* role = game.World().CreateGameObject("role");
    engine::GameObject* body = game.World().CreateGameObject("puppet", role->GetTransform());
    body->GetTransform()->SetPosition(kBodyAt);
    auto data = std::make_shared<EntityData>(EntityExtension::PlayerEntityId(), 999);
    data->Position = kBodyAt;
    EntityExtension::ShowEntity<HeroStandIn>(data);
    return body;
}

// A node model as the generated scene lays it out: a generator with the authored capsule and a
// five-piece group (coral, reef, ice) or its pieces right under it (wood, oil).
inline engine::GameObject* MakeModel(GameFixture& game, const std::string& name, const std::string& matEntity,
                                     const std::string& children, engine::Vector3 at = {0, 73, 4}) {
    const std::string text = R"({"name": ")" + name + R"(", "components": [{"type": "MatGen", "matEntity": ")" +
                             matEntity + R"("}, {"type": "CapsuleCollider", "radius": 2, "height": 5, "center": [0, 2, 0]}],
        "children": [)" + children + "]}";
    std::string error;
    auto prefab = engine::Prefab::FromText(text, name + ".json", &error);
    if (!prefab) return nullptr;
    engine::GameObject* model = game.World().Instantiate(*prefab);
    model->GetTransform()->SetPosition(at);
    return model;
}

// Named pieces, as template children.
inline std::string Pieces(const std::string& prefix, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + "{\"name\": \"" + prefix + std::to_string(i) + "\"}";
    return s;
}

inline engine::GameObject* MakeNodeModel(GameFixture& game, const std::string& name, const std::string& matEntity,
                                         bool flat, engine::Vector3 at = {0, 73, 4}) {
    const std::string pieces = Pieces("p", flat ? 3 : 5);
    return MakeModel(game, name, matEntity, flat ? pieces : R"({"name": "model", "children": [)" + pieces + "]}", at);
}

// Shows the node of a model through its generator and answers its logic once loaded.
template <class T = Coral>
T* ShowNode(GameFixture& game, engine::GameObject* model, int region = 101) {
    const int id = EntityExtension::s_SerialId - 1;  // the generator's serial id
    model->GetComponent<MatGen>()->GenEntity(region);
    game.Frames(2);
    if (framework::Entity* e = EntityExtension::GetGameEntity(id)) return dynamic_cast<T*>(e->Logic());
    return nullptr;
}

}  // namespace Marova::test
