#pragma once
// The form manager: groups with depths ("Default", "AD", ...), asynchronous opening (the template
// loads over a later frame), closing into a pool of instances reused by asset, and the stacking
// rules: the newest form of a group is on top; a form opened with pauseCoveredUIForm pauses the
// forms below it; every form below the top one is covered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "framework/uiform/UIFormLogic.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
class World;
}  // namespace engine

namespace framework {

class EventManager;
class ResourceManager;

class UIGroup {
public:
    const std::string& Name() const { return name_; }
    int Depth() const { return depth_; }
    int UIFormCount() const { return static_cast<int>(forms_.size()); }
    UIForm* CurrentUIForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    // Top first.
    const std::vector<UIForm*>& UIForms() const { return forms_; }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const;
    engine::GameObject* Root() const { return root_.Get(); }

private:
    friend class UIManager;
    void Refresh();
    std::string name_;
    int depth_ = 0;
    engine::Ref<engine::GameObject> root_;
    std::vector<UIForm*> forms_;
    std::vector<UIForm*> scratch_;
};

struct OpenUIFormCallbacks {
    std::function<void(UIForm* form, float duration, UserData* userData)> success;
    std::function<void(int serialId, const std::string& assetName, const std::string& error, UserData* userData)>
        failure;
};

class UIManager : public engine::System {
public:
    UIManager();
    ~UIManager() override;
    int Order() const override { return 805; }
    void OnAttach(engine::World& world) override;
    void OnUpdate() override;

    // Where group roots are made (a canvas of the scene, say); by default a root object of its own.
    void SetInstanceRoot(engine::Transform* root);
    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<UIGroup>>& UIGroups() const { return groups_; }

    // Returns the serial id (1, 2, 3, ...), or 0 when the request is refused at once (the failure
    // is reported then as well). Fires OpenUIFormSuccessEventArgs / OpenUIFormFailureEventArgs.
    int OpenUIForm(const std::string& assetPath, const std::string& groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData* userData = nullptr, OpenUIFormCallbacks callbacks = {});
    // Closing a form that is still loading cancels it.
    bool CloseUIForm(int serialId, UserData* userData = nullptr);
    bool CloseUIForm(UIForm* form, UserData* userData = nullptr);
    void CloseAllLoadedUIForms(UserData* userData = nullptr);
    void CloseAllLoadingUIForms();
    void RefocusUIForm(UIForm* form, UserData* userData = nullptr);
    // Closes everything with isShutdown = true.
    void Shutdown();

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const;
    void GetUIForms(const std::string& assetName, std::vector<UIForm*>& results) const;
    void GetAllLoadedUIForms(std::vector<UIForm*>& results) const;
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& assetName) const;
    int PooledCount() const { return static_cast<int>(pool_.size()); }

private:
    struct Loading {
        int serialId = 0;
        std::string assetPath;
        UIGroup* group = nullptr;
        bool pauseCovered = false;
        UserData* userData = nullptr;
        OpenUIFormCallbacks callbacks;
    };
    friend class UIForm;
    void Bind();
    engine::Transform* InstanceRoot();
    void Fail(int serialId, const std::string& asset, const std::string& group, bool pauseCovered,
              const std::string& error, UserData* userData, const OpenUIFormCallbacks& callbacks);
    void OnLoaded(int serialId, const std::shared_ptr<const engine::Prefab>& prefab, float duration);
    void OnLoadFailed(int serialId, const std::string& error);
    UIForm* Instantiate(const Loading& l, const engine::Prefab& prefab, std::string& error);
    void CloseNow(UIForm* form, bool isShutdown, UserData* userData);
    void Forget(UIForm* form);

    engine::World* world_ = nullptr;
    EventManager* events_ = nullptr;
    ResourceManager* resources_ = nullptr;
    engine::Ref<engine::Transform> instanceRoot_;
    std::vector<std::unique_ptr<UIGroup>> groups_;
    std::vector<Loading> loading_;
    std::vector<UIForm*> pool_;  // closed instances
    std::vector<engine::Ref<UIForm>> updateScratch_;
    int serial_ = 0;
};

}  // namespace framework
