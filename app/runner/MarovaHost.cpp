#include "app/runner/AudioOutput.h"
#include "app/runner/Autopilot.h"
#include "app/runner/GameHost.h"
#include "engine/EngineModules.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "framework/FrameworkModule.h"
#include "framework/base/BaseComponent.h"
#include "framework/entity/EntityManager.h"
#include "framework/loadqueue/AssetReader.h"
#include "framework/localization/Localization.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/random/Random.h"
#include "framework/resource/ResourceManager.h"
#include "framework/settings/SettingsSystem.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIManager.h"
#include "game/GameModule.h"
#include "game/actions/StatAgents.h"
#include "game/effects/EffectTypes.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/LanguageSettings.h"
#include "game/ui/UIKeyRouter.h"
#include "game/world/MapHexDataComponent.h"

namespace marova::app {
namespace {
// The game: every facility installed, the launcher scene built (its registry object fills the
// registry and starts the procedure machine in the first frame), shut down through the procedures.
class MarovaHost : public GameHost {
public:
    bool Boot(const Options& o, engine::World& world, std::string& error) override {
        world_ = &world;
        engine::Screen::SetSize(o.width, o.height);
        framework::BaseComponent::SetRunEditorResourceMode(o.editorMode);
        if (o.seed) framework::Random::SetSeed(*o.seed);
        engine::InstallEngine(world);
        framework::RegisterFrameworkComponents(world.Registry());
        Marova::RegisterGameModule(world.Registry());
        // The sound player takes the run's audio output; the rest of the framework follows.
        framework::InstallSound(world, CreateAudioDevice(o.headless), framework::MakeFolderAssetReader(o.assetsDir));
        framework::InstallFramework(world, o.assetsDir);
        Marova::InstallUIKeyRouter(world);
        settings_ = &framework::InstallSettings(world, o.saveDir);
#if MAROVA_HAS_WINDOW
        // Only a window draws: headless runs keep the pipeline empty (no shaders to find there).
        if (!o.headless) Marova::LoadRenderPipeline(world, o.assetsDir);
#endif
        framework::Language lang = framework::Language::Unspecified;
        if (!o.lang.empty() && !framework::ParseLanguage(o.lang, lang)) {
            error = "unknown language '" + o.lang + "'";
            return false;
        }
        Marova::LanguageSettings::SetOverride(lang);
        // The local analytics sink writes its event lines into the save folder.
        Marova::TTStatAgent::SetSaveFolder(o.saveDir);
        // The map description files sit in the packaged data folder next to the Assets tree.
        Marova::MapHexDataComponent::SetPackagedDataFolder(o.assetsDir + "/Packaged");

        const std::string launcher = Marova::AssetUtility::GetSceneAsset("Launcher");
        auto* resources = world.GetSystem<framework::ResourceManager>();
        std::string why;
        auto prefab = resources->LoadPrefabNow(launcher, &why);
        if (!prefab || !prefab->IsScene()) {
            error = "the launcher scene " + launcher + " cannot be read: " + (prefab ? "not a scene file" : why);
            return false;
        }
        world.Instantiate(*prefab, nullptr, "Launcher");
        return true;
    }

    bool StartFormOpen() const override {
        auto* ui = world_ ? world_->GetSystem<framework::UIManager>() : nullptr;
        framework::UIForm* form = ui ? ui->GetUIForm(Marova::AssetUtility::GetUIFormAsset("UIStartForm")) : nullptr;
        return form && form->IsOpen();
    }
    std::optional<std::vector<std::string>> OpenForms() const override { return OpenFormNames(*world_); }
    bool SetMove(engine::Vector2 v, std::string& error) override {
        if (auto* pilot = world_->GetSystem<Autopilot>()) pilot->Stop();
        return OverrideMove(*world_, v, error);
    }
    bool Steer(const std::string& path, bool arrow, std::string& error) override {
        auto* pilot = world_->GetSystem<Autopilot>();
        if (!pilot) pilot = world_->AddSystem(std::make_unique<Autopilot>());
        return arrow ? pilot->SteerToArrow(error) : pilot->SteerTo(path, error);
    }
    bool SteerTile(const std::string& guid, std::string& error) override {
        auto* pilot = world_->GetSystem<Autopilot>();
        if (!pilot) pilot = world_->AddSystem(std::make_unique<Autopilot>());
        return pilot->SteerToTile(guid, error);
    }
    std::optional<HeroReport> Hero() const override { return ReportHero(); }
    std::optional<std::string> Region() const override { return ReportRegion(); }
    bool Click(const std::string& path, std::string& error) override { return ClickFormObject(*world_, path, error); }
    bool Pointer(PointerPhase phase, engine::Vector2 p, std::string& error) override {
        return SendPointer(*world_, phase, p, error);
    }
    std::optional<std::map<std::string, int>> EntitiesPerGroup() const override {
        auto* em = world_->GetSystem<framework::EntityManager>();
        if (!em) return std::nullopt;
        std::map<std::string, int> counts;
        for (auto& g : em->EntityGroups()) counts[g->Name()] = g->EntityCount();
        return counts;
    }
    // The app goes to the background (or loses focus, or quits): what is in memory reaches the disk.
    void OnBackground() override {
        if (settings_) settings_->Save();
    }
    // Leaves the running procedure as a shutdown does (the main procedure clears and saves).
    void Shutdown() override {
        auto* procedures = world_ ? world_->GetSystem<framework::ProcedureManager>() : nullptr;
        if (procedures) procedures->Shutdown();
        if (settings_) settings_->Save();
    }

private:
    engine::World* world_ = nullptr;
    framework::SettingsStore* settings_ = nullptr;
};
}  // namespace

std::unique_ptr<GameHost> CreateGameHost() { return std::make_unique<MarovaHost>(); }
}  // namespace marova::app
