#pragma once
// Loads scene files (through the resource manager, so in a later frame) and builds them into the
// world under the scene's name; unloading destroys the objects loaded with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "framework/base/UserData.h"

namespace engine {
class World;
}

namespace framework {

class EventManager;
class ResourceManager;

struct LoadSceneCallbacks {
    std::function<void(const std::string& sceneAssetName, float duration, UserData* userData)> success;
    std::function<void(const std::string& sceneAssetName, const std::string& error, UserData* userData)> failure;
};

class SceneManager : public engine::System {
public:
    int Order() const override { return -890; }
    void OnAttach(engine::World& world) override;

    // Fires LoadSceneSuccessEventArgs / LoadSceneFailureEventArgs as well as calling back.
    bool LoadScene(const std::string& sceneAssetName, int priority = 0, LoadSceneCallbacks callbacks = {},
                   UserData* userData = nullptr);
    bool UnloadScene(const std::string& sceneAssetName, UserData* userData = nullptr);
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    const std::vector<std::string>& LoadedScenes() const { return loaded_; }
    // The name objects of that scene carry ("Main" for ".../Main.json" unless the file names one).
    const std::string& SceneNameOf(const std::string& sceneAssetName) const;

private:
    engine::World* world_ = nullptr;
    ResourceManager* resources_ = nullptr;
    EventManager* events_ = nullptr;
    std::vector<std::string> loaded_, loading_, names_;
};

}  // namespace framework
