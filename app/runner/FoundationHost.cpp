/*
 * Hosts the runner on the engine and framework alone. Boot installs the systems into the world and
 * keeps pointers to the world and the settings store, and the other methods work through these, so
 * Boot has to run first and the world must outlive their use. MarovaHost.cpp defines
 * CreateGameHost too, so a program can link only one of the two.
 */
#include "app/runner/GameHost.h"
#include "engine/EngineModules.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "framework/FrameworkModule.h"
#include "framework/base/BaseComponent.h"
#include "framework/localization/Localization.h"
#include "framework/random/Random.h"
#include "framework/settings/SettingsSystem.h"
#include "framework/entity/EntityManager.h"

namespace marova::app {
namespace {
// Runs the engine and framework facilities with no game on top (the game's own host replaces it).
class FoundationHost : public GameHost {
public:
    bool Boot(const Options& o, engine::World& world, std::string& error) override {
        world_ = &world;
        engine::Screen::SetSize(o.width, o.height);
        framework::BaseComponent::SetRunEditorResourceMode(o.editorMode);
        // The seed is optional, so a given 0 still counts as a seed.
        if (o.seed) framework::Random::SetSeed(*o.seed);
        engine::InstallEngine(world);
        framework::RegisterFrameworkComponents(world.Registry());
        framework::InstallFramework(world, o.assetsDir);
        settings_ = &framework::InstallSettings(world, o.saveDir);
        // Comes after InstallFramework because the localization system is used without a null
        // check. A name that does not parse leaves the language as it was.
        if (!o.lang.empty()) {
            framework::Language lang;
            if (framework::ParseLanguage(o.lang, lang)) world.GetSystem<framework::LocalizationSystem>()->Get().SetLanguage(lang);
        }
        return true;
    }
    std::optional<std::vector<std::string>> OpenForms() const override { return OpenFormNames(*world_); }
    bool SetMove(engine::Vector2 v, std::string& error) override { return OverrideMove(*world_, v, error); }
    bool Click(const std::string& path, std::string& error) override { return ClickFormObject(*world_, path, error); }
    bool Pointer(PointerPhase phase, engine::Vector2 p, std::string& error) override {
        return SendPointer(*world_, phase, p, error);
    }
    std::optional<std::map<std::string, int>> EntitiesPerGroup() const override {
        auto* em = world_->GetSystem<framework::EntityManager>();
        // No entity manager gives "nothing", which differs from an empty map, where the manager
        // exists but has no groups.
        if (!em) return std::nullopt;
        std::map<std::string, int> counts;
        // A group with no entities is still listed, with count 0.
        for (auto& g : em->EntityGroups()) counts[g->Name()] = g->EntityCount();
        return counts;
    }
    void Shutdown() override {
        // The pointer stays null until Boot has installed the settings, so a shutdown before that
        // saves nothing.
        if (settings_) settings_->Save();
    }

private:
    engine::World* world_ = nullptr;
    framework::SettingsStore* settings_ = nullptr;
};
}  // namespace

std::unique_ptr<GameHost> CreateGameHost() { return std::make_unique<FoundationHost>(); }
}  // namespace marova::app
