#pragma once
// A small game for the things paid for by standing on them (the transfer door, the storm gate):
// the map store and the bag, the shipped hex entity, label and tip templates, the UIForm rows, a
// stand-in hero entity (999) and a body on the hero's layer "jiaose" to hand to the triggers.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/GameFixture.h"
#include "engine/physics/Collider.h"
#include "framework/event/EventManager.h"
#include "framework/uiform/UIManager.h"
#include "game/actions/ActionData.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityLogicEx.h"
#include "game/world/HexSummary.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova::test {

class StandInHero : public EntityLogicEx {
    MAROVA_COMPONENT(StandInHero)
};

inline std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(MAROVA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PaidWorld {
    GameFixture game;
    MapHexDataComponent* map = nullptr;
    PlayerMaterial* bag = nullptr;
    engine::Collider* hero = nullptr;
    std::vector<std::pair<EnumActionType, std::shared_ptr<ActionData>>> actions;
    std::vector<std::string> opened;

    PaidWorld() {
        game.AddRows("Material", "\t1002\tCoral\tCoral\t1\t0\t6\t\tReef\t0\tCoral\t1\tCoral\n"
                                 "\t1004\tStone\tStone\t1\t0\t4\t\tReef\t0\tStone\t1\tStone\n");
        game.AddRows("Entity", "\t127\tHexMapItem\tHexMapItem\tHexMap/HexMapItem\tHexMap\n"
                               "\t999\tPlayer\tPlayer\tPlayer/Hero\tPlayer\n");
        game.AddRows("UIForm", SourceFile("content/tables/UIForm.txt"));
        for (const char* asset : {"Assets/Main/Entities/HexMap/HexMapItem.json", "Assets/Main/UI/UIForms/UIItemForm.json",
                                  "Assets/Main/UI/UIForms/UITips.json"})
            game.WriteAsset(asset, SourceFile(std::string("content/static/") + asset));
        game.WriteAsset("Assets/Main/Entities/Player/Hero.json", R"({"name":"Hero"})");
        // One white pixel for the label's icons.
        static const char png[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
            "\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f\x04\x00\x09"
            "\xfb\x03\xfd\xfb\x5e\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
        for (const char* icon : {"Coral", "Stone"})
            game.WriteAsset(std::string("Assets/Main/UI/UISprites/prop/") + icon + ".png", std::string(png, sizeof png - 1));
        Boot();
    }

    // Also after a restart: the stores, the form group, the hero and the listeners.
    void Boot() {
        game.World().GetLayers().SetName(9, "HexItem");
        map = game.Add<MapHexDataComponent>();
        map->InitData();
        bag = game.Add<PlayerMaterial>();
        bag->initMaterial();
        GameEntry::UI->AddUIGroup("Default", 1);
        auto heroData = std::make_shared<EntityData>(EntityExtension::PlayerEntityId(), 999);
        heroData->Position = {0, 73, 0};
        EntityExtension::ShowEntity<StandInHero>(heroData);
        engine::GameObject* body = game.World().CreateGameObject("puppet");
        body->SetLayer(6);
        hero = body->AddComponent<engine::SphereCollider>();
        actions.clear();
        opened.clear();
        GameEntry::Event->Subscribe(PlayerActionEventArgs::EventId(), [this](void*, const framework::GameEventArgs& e) {
            const auto& a = static_cast<const PlayerActionEventArgs&>(e);
            actions.emplace_back(a.actionType, a.actionData);
        });
        GameEntry::Event->Subscribe(UnlockHexEventArgs::EventId(), [this](void*, const framework::GameEventArgs& e) {
            opened.push_back(static_cast<const UnlockHexEventArgs&>(e).hexSummary->guid);
        });
        game.Frames(2);
    }

    void Restart() {
        game.Restart();
        Boot();
    }

    std::vector<std::int32_t> Actions(EnumActionType type) const {
        std::vector<std::int32_t> numbers;
        for (const auto& [t, data] : actions)
            if (t == type) numbers.push_back(data ? data->number : -1);
        return numbers;
    }

    // Open forms of one asset ("UIItemForm", "UITips").
    int OpenForms(const std::string& name) const {
        std::vector<framework::UIForm*> forms;
        GameEntry::UI->GetUIForms("Assets/Main/UI/UIForms/" + name + ".json", forms);
        return static_cast<int>(forms.size());
    }

    // Frames of 1/50 s until pred holds (at most `seconds`); false when it never did.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            if (pred()) return true;
            game.Frame(0.02f);
        }
        return pred();
    }
    void RunFor(float seconds) { game.Frames(static_cast<int>(seconds * 50 + 0.5f), 0.02f); }
};

}  // namespace Marova::test
