#pragma once
// Sits on the main camera: each late update the camera takes the pose and lens of the highest-priority
// active rig (VirtualCamera), easing from where it was over the blend time when that rig changes.
// Scene values: {"blendTime": 2, "blendStyle": "EaseInOut"|"Linear"|"Cut", "ignoreTimeScale": false}
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraBlendStyle { Cut, Linear, EaseInOut };

class CameraBrain : public Component {
    MAROVA_COMPONENT(CameraBrain)
public:
    ~CameraBrain() override;

    float blendTime = 2;
    CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
    bool ignoreTimeScale = false;

    // Picks the rig and moves the camera; the camera system calls it after the late updates and tweens.
    void ManualUpdate(float dt);
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // 0..1 through the current blend (1 when not blending).
    float BlendProgress() const;
    // The highest-priority enabled rig active in the hierarchy of this brain's world; null if none.
    VirtualCamera* PickRig() const;

    static void AllBrains(std::vector<CameraBrain*>& out);

    void Read(const json::Value& v, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const CameraPose& pose);
    CameraPose CurrentPose() const;

    Ref<VirtualCamera> active_;
    bool hadRig_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    CameraPose from_;
    bool registered_ = false;
};

}  // namespace engine
