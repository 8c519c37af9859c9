#pragma once
// A camera rig: a pose and a lens that the main camera's CameraBrain adopts while this rig is the
// active one of highest priority. Without targets the pose is the rig's own transform; with a follow
// target it sits at the target plus an offset; with a look-at target it turns to face it.
// Scene values: {"priority": 10, "follow": "path", "lookAt": "path", "followOffset": [x,y,z],
//   "offsetSpace": "World"|"Target", "upFromTarget": false, "fieldOfView": 60}
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

struct CameraPose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

enum class RigOffsetSpace { World, Target };

class VirtualCamera : public Component {
    MAROVA_COMPONENT(VirtualCamera)
public:
    ~VirtualCamera() override;

    int priority = 10;
    float fieldOfView = 60;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0};
    RigOffsetSpace offsetSpace = RigOffsetSpace::World;
    // On a curved world "up" is the target's own up rather than +y.
    bool upFromTarget = false;

    // Works out this frame's pose and moves the rig's transform there.
    CameraPose UpdatePose();
    // Order of activation; among equal priorities the latest activated wins.
    std::uint64_t ActivationSerial() const { return activation_; }
    // Enabled rigs of the current world (active or not in hierarchy is checked by the caller).
    static const std::vector<VirtualCamera*>& All();

    void Read(const json::Value& v, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activation_ = 0;
    bool registered_ = false;
};

}  // namespace engine
