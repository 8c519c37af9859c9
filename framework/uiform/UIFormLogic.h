#pragma once
// Forms: instances of form templates that the UI manager opens in a group, stacks, pauses, covers
// and pools. The UIForm component sits on the instance's root object next to its logic: a
// component of the template's root deriving from UIFormLogic, or one made from the logic registry
// under the asset's name.
#include <string>

#include "engine/scene/Component.h"
#include "framework/base/UserData.h"

namespace framework {

class UIFormLogic;
class UIGroup;
class UIManager;

class UIForm final : public engine::Component {
    MAROVA_COMPONENT(UIForm)
public:
    int SerialId() const { return serialId_; }
    const std::string& UIFormAssetName() const { return assetName_; }
    UIGroup* Group() const { return group_; }
    // 1 for the bottom form of its group, the group's form count for the top one.
    int DepthInUIGroup() const { return depthInGroup_; }
    bool PauseCoveredUIForm() const { return pauseCovered_; }
    bool IsPaused() const { return paused_; }
    bool IsCovered() const { return covered_; }
    bool IsOpen() const { return open_; }
    UIFormLogic* Logic() const { return logic_; }
    void OnDestroy() override;

private:
    friend class UIManager;
    friend class UIGroup;
    UIManager* manager_ = nullptr;
    int serialId_ = 0;
    std::string assetName_;
    UIGroup* group_ = nullptr;
    int depthInGroup_ = 0;
    bool pauseCovered_ = false;
    bool paused_ = true;
    bool covered_ = true;
    bool open_ = false;
    UIFormLogic* logic_ = nullptr;
};

// Base of every form logic. OnInit runs once per instance, OnOpen at every opening; OnRecycle when
// the closed instance goes back to the pool. Pause and resume come with the group's stacking: a
// paused form is also deactivated (and reactivated before OnResume).
class UIFormLogic : public engine::Component {
public:
    UIForm* GetUIForm() const { return form_; }
    bool Available() const { return available_; }

    virtual void OnInit(UserData* userData) {}
    virtual void OnRecycle() {}
    virtual void OnOpen(UserData* userData) {}
    virtual void OnClose(bool isShutdown, UserData* userData) {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(UserData* userData) {}
    virtual void OnUpdate(float elapsed, float realElapsed) {}
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {}

private:
    friend class UIManager;
    friend class UIGroup;
    UIForm* form_ = nullptr;
    bool available_ = false;
};

}  // namespace framework
