#pragma once
// The game booted headless on a private copy of the built assets, run until the main scene has
// been set up, with a save folder that survives a restart (a second boot on the same save is the
// next start of the game).
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/GameHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureMain.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityHexItem.h"
#include "tests/game/shell/ShellTestAssets.h"

namespace Marova::test {

class BootedWorld {
public:
    // assets: a copy made with shelltest::MakeAssetCopy (or the build's own folder when the test
    // changes nothing there); the save folder is emptied first when fresh. A seed fixes the
    // shared random source.
    BootedWorld(const std::filesystem::path& assets, const std::filesystem::path& save, bool fresh,
                std::optional<std::uint64_t> seed = std::nullopt) {
        if (fresh) std::filesystem::remove_all(save);
        marova::app::Options o;
        o.headless = true;
        o.assetsDir = assets.string();
        o.saveDir = save.string();
        o.lang = "English";
        o.seed = seed;
        std::string err;
        booted = host->Boot(o, world, err);
        EXPECT_TRUE(booted) << err;
    }
    ~BootedWorld() { host->Shutdown(); }
    BootedWorld(const BootedWorld&) = delete;
    BootedWorld& operator=(const BootedWorld&) = delete;

    void Step(float dt = 1 / 60.0f) { world.Frame(dt); }
    void Steps(int n, float dt = 1 / 60.0f) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Into the main procedure, and on until the level has placed the start region's tiles.
    bool RunToLevel(int maxFrames = 120) {
        auto* procedures = world.GetSystem<framework::ProcedureManager>();
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (procedures && dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) &&
                !EntityExtension::GetEntities(127).empty())
                return true;
        }
        return false;
    }
    // Waits for the start form and presses its start button, as the player does.
    bool StartGame(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !host->StartFormOpen(); ++i) Step();
        std::string err;
        const bool started = host->StartFormOpen() && host->Click("UIStartForm/startBtn", err);
        EXPECT_TRUE(started) << (err.empty() ? "the start form never opened" : err);
        return started;
    }
    static EntityHexItem* Tile(const std::string& guid) {
        for (framework::Entity* e : EntityExtension::GetEntities(127))
            if (auto* tile = dynamic_cast<EntityHexItem*>(e->Logic()); tile && tile->m_hexItemInfo.Guid == guid)
                return tile;
        return nullptr;
    }
    // A body on the hero's layer that only triggers what it is moved into.
    engine::GameObject* MakeHeroBody(engine::Vector3 at) {
        engine::GameObject* body = world.CreateGameObject("testHero");
        body->SetLayer(world.GetLayers().NameToLayer("jiaose"));
        body->GetTransform()->SetPosition(at);
        auto* rb = body->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        body->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return body;
    }

    engine::World world;
    std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
    bool booted = false;
};

}  // namespace Marova::test
