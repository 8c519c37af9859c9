/*
 * Plain data records for the outcomes of scene, entity and UI form operations. Each struct passes
 * itself to EventArgs, which gives it its own event id and lets the bus find its subscribers.
 * Instances are pooled, so Clear assigns a default-constructed value on release and the next user
 * starts without old strings or pointers.
 */
#pragma once
// Events the framework's own facilities fire (queued), for game code that prefers listening on
// the event bus to passing callbacks.
#include <string>

#include "framework/base/UserData.h"
#include "framework/event/GameEventArgs.h"

namespace framework {

// Forward declarations are enough because the events only hold pointers to these types.
class Entity;
class UIForm;

struct LoadSceneSuccessEventArgs : EventArgs<LoadSceneSuccessEventArgs> {
    std::string sceneAssetName;
    float duration = 0;
    UserData* userData = nullptr;
    // Resets the pointer without deleting what it points to, so userData stays the business of
    // whoever supplied it.
    void Clear() override { *this = {}; }
};

struct LoadSceneFailureEventArgs : EventArgs<LoadSceneFailureEventArgs> {
    std::string sceneAssetName;
    std::string errorMessage;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

struct UnloadSceneSuccessEventArgs : EventArgs<UnloadSceneSuccessEventArgs> {
    std::string sceneAssetName;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

// Delivery of a queued event comes after the firing; entityId is a copy and can be read without
// touching the entity.
struct ShowEntitySuccessEventArgs : EventArgs<ShowEntitySuccessEventArgs> {
    Entity* entity = nullptr;
    int entityId = 0;
    std::string logicType;
    float duration = 0;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

struct ShowEntityFailureEventArgs : EventArgs<ShowEntityFailureEventArgs> {
    int entityId = 0;
    std::string logicType;
    std::string entityAssetName;
    std::string entityGroupName;
    std::string errorMessage;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

// Carries the id and names instead of an Entity pointer, so a listener needs no access to the
// hidden instance.
struct HideEntityCompleteEventArgs : EventArgs<HideEntityCompleteEventArgs> {
    int entityId = 0;
    std::string entityAssetName;
    std::string entityGroupName;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

struct OpenUIFormSuccessEventArgs : EventArgs<OpenUIFormSuccessEventArgs> {
    UIForm* uiForm = nullptr;
    int serialId = 0;
    float duration = 0;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

struct OpenUIFormFailureEventArgs : EventArgs<OpenUIFormFailureEventArgs> {
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    // Clear puts this back to false along with the rest.
    bool pauseCoveredUIForm = false;
    std::string errorMessage;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

struct CloseUIFormCompleteEventArgs : EventArgs<CloseUIFormCompleteEventArgs> {
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    UserData* userData = nullptr;
    void Clear() override { *this = {}; }
};

}  // namespace framework
