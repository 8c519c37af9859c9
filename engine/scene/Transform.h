#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    MAROVA_COMPONENT(Transform)
public:
    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    Vector3 LossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e);
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Up() const;
    Vector3 Forward() const;
    Vector3 Right() const;
    // Turns so that +y (or +z) points along v, as setting transform.up / transform.forward does.
    void SetUp(Vector3 v);
    void SetForward(Vector3 v);

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = {0, 1, 0});

    Transform* Parent() const { return parent_; }
    Transform* Root();
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& Children() const { return children_; }
    // Path of child names separated by "/", relative to this transform ("role/puppet").
    Transform* Find(std::string_view path) const;
    // First descendant (depth first) with this name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "Earth/ShallowSea/ShallowSea_5": names from the root down to this object.
    std::string Path() const;

    // Changes whenever this transform's world pose may have changed (own or an ancestor's move).
    std::uint64_t Version() const { return version_; }
    bool hasChanged = false;

    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    void MarkDirty();
    void Detach();
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_{1};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
    friend class GameObject;
    friend class World;
};

}  // namespace engine
