/*
 * Tracks which scene files are requested and which stand in the world, and turns a finished prefab
 * load into world objects. A path enters loading_ when LoadScene accepts it; the success callback
 * handed to the ResourceManager moves it to loaded_, while a failure or an early unload takes it
 * out of loading_. loaded_ and names_ run in parallel, the same index holding a scene's path and
 * its name, so both change together.
 */
#include "framework/resource/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/resource/ResourceManager.h"

namespace framework {

namespace {
bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
void Remove(std::vector<std::string>& v, const std::string& s) {
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}
}  // namespace

void SceneManager::OnAttach(engine::World& world) {
    world_ = &world;
    resources_ = world.GetSystem<ResourceManager>();
    events_ = world.GetSystem<EventManager>();
}

// The reference points into names_ for a loaded scene, so copy it if scenes may load or unload
// while it is in use. A path that is not loaded yields a shared empty string.
const std::string& SceneManager::SceneNameOf(const std::string& sceneAssetName) const {
    for (size_t i = 0; i < loaded_.size(); ++i)
        if (loaded_[i] == sceneAssetName) return names_[i];
    static const std::string none;
    return none;
}

bool SceneManager::SceneIsLoaded(const std::string& a) const {
    return Contains(loaded_, a);
}
bool SceneManager::SceneIsLoading(const std::string& a) const {
    return Contains(loading_, a);
}

bool SceneManager::LoadScene(const std::string& sceneAssetName, int priority, LoadSceneCallbacks callbacks,
                             UserData* userData) {
    // Looks again for systems that were not there at OnAttach. Without an EventManager loading
    // still works and just fires no events; without a ResourceManager it is refused.
    if (!resources_ && world_) resources_ = world_->GetSystem<ResourceManager>();
    if (!events_ && world_) events_ = world_->GetSystem<EventManager>();
    if (!resources_) {
        engine::Log::Error("SceneManager: LoadScene '" + sceneAssetName + "' without a resource manager");
        return false;
    }
    if (SceneIsLoaded(sceneAssetName) || SceneIsLoading(sceneAssetName)) {
        engine::Log::Error("SceneManager: scene '" + sceneAssetName + "' is already loaded or loading");
        return false;
    }
    // Recorded before LoadAsset is called, because the success callback ignores a path it does not
    // find here.
    loading_.push_back(sceneAssetName);
    // Holds callbacks by copy, since LoadScene has returned by the time a later frame reports the
    // result.
    auto fail = [this, callbacks](const std::string& path, const std::string& error, UserData* ud) {
        Remove(loading_, path);
        engine::Log::Error("SceneManager: cannot load scene '" + path + "': " + error);
        if (callbacks.failure) callbacks.failure(path, error, ud);
        if (events_) {
            auto* e = LoadSceneFailureEventArgs::Acquire();
            e->sceneAssetName = path;
            e->errorMessage = error;
            e->userData = ud;
            events_->Fire(this, e);
        }
    };
    LoadAssetCallbacks cb;
    cb.failure = fail;
    cb.success = [this, callbacks, fail](const std::string& path, const Asset& asset, float duration, UserData* ud) {
        // A load cancelled by UnloadScene ends here, with neither callback nor event.
        if (!SceneIsLoading(path)) return;
        if (!asset.prefab->IsScene()) {
            fail(path, "the file is not a scene (no \"objects\" list)", ud);
            return;
        }
        // A file without a "scene" member is named after its stem, which drops only the last
        // extension: "levels/Arena.v2.json" becomes "Arena.v2".
        std::string name = engine::json::GetString(asset.prefab->Doc(), "scene", {});
        if (name.empty()) name = std::filesystem::path(path).stem().string();
        Remove(loading_, path);
        world_->Instantiate(*asset.prefab, nullptr, name);
        loaded_.push_back(path);
        names_.push_back(name);
        // The lists are already up to date here, so the callback sees the scene as loaded. The
        // event follows the callback.
        if (callbacks.success) callbacks.success(path, duration, ud);
        if (events_) {
            auto* e = LoadSceneSuccessEventArgs::Acquire();
            e->sceneAssetName = path;
            e->duration = duration;
            e->userData = ud;
            events_->Fire(this, e);
        }
    };
    resources_->LoadAsset(sceneAssetName, AssetType::Prefab, priority, std::move(cb), userData);
    return true;
}

bool SceneManager::UnloadScene(const std::string& sceneAssetName, UserData* userData) {
    auto it = std::find(loaded_.begin(), loaded_.end(), sceneAssetName);
    if (it == loaded_.end()) {
        if (SceneIsLoading(sceneAssetName)) {
            Remove(loading_, sceneAssetName);  // the pending load is dropped when it arrives
            return true;
        }
        engine::Log::Error("SceneManager: UnloadScene '" + sceneAssetName + "' that is not loaded");
        return false;
    }
    // The index is taken first because erasing from loaded_ invalidates the iterator, and names_
    // needs the same position.
    size_t i = static_cast<size_t>(it - loaded_.begin());
    world_->UnloadScene(names_[i]);
    loaded_.erase(it);
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(i));
    if (events_) {
        auto* e = UnloadSceneSuccessEventArgs::Acquire();
        e->sceneAssetName = sceneAssetName;
        e->userData = userData;
        events_->Fire(this, e);
    }
    return true;
}

}  // namespace framework
