#pragma once
// The shipped world-bar canvas (layers and item templates, taken from the launcher scene) in a
// test world, and bar components wired to it as the launcher wires them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../common/GameFixture.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "game/world/BaseBarComponent.h"

namespace Marova::test {

inline std::shared_ptr<engine::Prefab> LauncherScene() {
    std::string error;
    auto prefab = engine::Prefab::FromFile(
        (std::filesystem::path(MAROVA_SOURCE_DIR) / "content/static/Assets/Main/Scenes/Launcher.json").string(), &error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
}

// The "WorldBars" canvas with the bar switch (GameBar) inside, placed where the launcher has it so
// its references resolve.
inline engine::GameObject* LoadBarCanvas(engine::World& world) {
    static std::shared_ptr<engine::Prefab> scene = LauncherScene();
    if (!scene) return nullptr;
    const auto& doc = scene->Doc();
    const engine::json::Value& customs = doc["objects"][0]["children"][0]["children"];
    engine::GameObject* entry = world.CreateGameObject("GameEntry");
    engine::GameObject* holder = world.CreateGameObject("Customs", entry->GetTransform());
    for (const auto& node : customs.GetArray())
        if (std::string(node["name"].GetString()) == "WorldBars")
            return world.InstantiateNode(scene->SharedDoc(), node, holder->GetTransform(), "WorldBars");
    ADD_FAILURE() << "the launcher scene has no Customs/WorldBars";
    return nullptr;
}

// The shipped UI sprites in the fixture's asset folder: the bars' material items load the icons.
inline void CopyShippedSprites(GameFixture& game) {
    const std::filesystem::path from = std::filesystem::path(MAROVA_ASSET_DIR) / "Assets/Main/UI/UISprites";
    const std::filesystem::path to = game.AssetFolder() / "Assets/Main/UI/UISprites";
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, ec);
    EXPECT_FALSE(ec) << "copying " << from << ": " << ec.message();
}

// A bar component of the registry, drawing on a layer of the canvas with a template of it.
template <class T>
T* AddBar(GameFixture& game, engine::GameObject* canvas, const std::string& layer, const std::string& tmpl) {
    CopyShippedSprites(game);
    T* bar = game.Add<T>();
    bar->instanceRoot = canvas->GetTransform()->Find("GameBar/" + layer);
    engine::Transform* t = canvas->GetTransform()->Find("GameBar/Templates/" + tmpl);
    bar->itemTemplate = t ? t->GetGameObject() : nullptr;
    EXPECT_TRUE(bar->instanceRoot && bar->itemTemplate) << layer << " / " << tmpl;
    return bar;
}

}  // namespace Marova::test
