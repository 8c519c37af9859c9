#pragma once
// Volume: applies a profile with a weight, everywhere (global) or while the camera is inside its box.
// VolumeStack: one instance of each effect type holding this frame's blended values; VolumeManager
// (a world system) rebuilds it each frame from the enabled volumes, lowest priority first.
// Scene values: {"isGlobal": true, "weight": 1, "priority": 0, "profile": {...} | "asset/path.json",
//                "center": [x,y,z], "size": [x,y,z]}
#include <functional>
#include <memory>
#include <string>
#include <map>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Math.h"
#include "engine/pipeline/VolumeProfile.h"
#include "engine/scene/Component.h"

namespace engine {

class Volume : public Component {
    MAROVA_COMPONENT(Volume)
public:
    ~Volume() override;
    using ProfileLoader = std::function<std::shared_ptr<VolumeProfile>(const std::string& path)>;
    static void SetProfileLoader(ProfileLoader loader);

    bool isGlobal = true;
    float weight = 1;
    float priority = 0;
    std::shared_ptr<VolumeProfile> profile;
    // Local volumes: a box in this object's space.
    Vector3 center{0};
    Vector3 size{1};

    // The weight this volume has for a camera at point (0 outside a local volume's box).
    float EffectiveWeight(Vector3 point) const;
    // Enabled volumes (of every world; the manager filters by its own).
    static const std::vector<Volume*>& All();

    void Read(const json::Value& v, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

class VolumeStack {
public:
    // The blended settings of type T (created with its defaults on first use).
    template <class T> T* GetComponent() {
        VolumeComponent* c = Get(T::kTypeName);
        if (!c) c = Insert(std::make_unique<T>());
        return static_cast<T*>(c);
    }
    VolumeComponent* Get(std::string_view typeName) const;
    // The stack's instance of prototype's type, created from it if missing.
    VolumeComponent* GetOrCreate(const VolumeComponent& prototype);
    // Every value back to its type's default, no override flags.
    void Reset();
    // Blends the volumes in (sorted by priority, lowest first) for a camera at point.
    void Blend(const std::vector<Volume*>& volumes, Vector3 point);

private:
    struct Entry {
        std::unique_ptr<VolumeComponent> value;
        std::unique_ptr<VolumeComponent> defaults;
    };
    VolumeComponent* Insert(std::unique_ptr<VolumeComponent> c);
    std::map<std::string, Entry, std::less<>> entries_;
};

class VolumeManager final : public System {
public:
    // After the camera has moved for this frame.
    int Order() const override { return 950; }
    void OnAttach(World& world) override { world_ = &world; }
    void OnLateUpdate() override;

    // The stack for the main camera, updated each frame.
    VolumeStack& Stack() { return stack_; }
    // Rebuilds the stack for a camera at point from the enabled volumes of this world.
    void Update(Vector3 point);
    // The manager of the current world (null when none is installed).
    static VolumeManager* Instance();

private:
    World* world_ = nullptr;
    VolumeStack stack_;
    std::vector<Volume*> scratch_;
};

}  // namespace engine
