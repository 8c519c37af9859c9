#pragma once
// Screen-effect settings as blendable parameters. A VolumeComponent type (an effect's settings) holds
// typed parameters, each with an override flag: only overridden parameters of a volume's profile take
// part in the blend. Types register by name so profiles in content can list them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Math.h"

namespace engine {

enum class VolumeParameterType { Float, Int, Bool, Color, Vector2, Vector4 };

class VolumeParameter {
public:
    virtual ~VolumeParameter() = default;
    bool overrideState = false;
    virtual VolumeParameterType Type() const = 0;
    // this = blend of from and to at t (from may be this).
    virtual void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) = 0;
    virtual void CopyValue(const VolumeParameter& other) = 0;
    // Reads a bare value; false when the JSON has the wrong shape.
    virtual bool ReadValue(const json::Value& v) = 0;
};

template <class T, VolumeParameterType K>
class TypedVolumeParameter : public VolumeParameter {
public:
    explicit TypedVolumeParameter(T v = T{}, bool overridden = false) : value(v) { overrideState = overridden; }
    T value;
    VolumeParameterType Type() const override { return K; }
    void CopyValue(const VolumeParameter& other) override {
        value = static_cast<const TypedVolumeParameter&>(other).value;
    }
    // Overrides the value and marks it overridden, as setting it from code does.
    void Override(T v) {
        overrideState = true;
        value = v;
    }
};

class FloatParameter : public TypedVolumeParameter<float, VolumeParameterType::Float> {
public:
    using TypedVolumeParameter::TypedVolumeParameter;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

class ClampedFloatParameter : public FloatParameter {
public:
    ClampedFloatParameter(float v, float lo, float hi, bool overridden = false)
        : FloatParameter(v, overridden), min(lo), max(hi) {}
    float min, max;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

class IntParameter : public TypedVolumeParameter<int, VolumeParameterType::Int> {
public:
    using TypedVolumeParameter::TypedVolumeParameter;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

// Switches to the other value as soon as it has any weight.
class BoolParameter : public TypedVolumeParameter<bool, VolumeParameterType::Bool> {
public:
    using TypedVolumeParameter::TypedVolumeParameter;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

class ColorParameter : public TypedVolumeParameter<Color, VolumeParameterType::Color> {
public:
    using TypedVolumeParameter::TypedVolumeParameter;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

class Vector2Parameter : public TypedVolumeParameter<Vector2, VolumeParameterType::Vector2> {
public:
    using TypedVolumeParameter::TypedVolumeParameter;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

class Vector4Parameter : public TypedVolumeParameter<Vector4, VolumeParameterType::Vector4> {
public:
    using TypedVolumeParameter::TypedVolumeParameter;
    void Interp(const VolumeParameter& from, const VolumeParameter& to, float t) override;
    bool ReadValue(const json::Value& v) override;
};

#define MAROVA_VOLUME_COMPONENT(T)                                                                      \
public:                                                                                                 \
    static constexpr const char* kTypeName = #T;                                                        \
    const char* TypeName() const override { return kTypeName; }                                         \
    std::unique_ptr<::engine::VolumeComponent> NewDefault() const override { return std::make_unique<T>(); }

class VolumeComponent {
public:
    struct NamedParameter {
        const char* name;
        VolumeParameter* parameter;
    };
    VolumeComponent() = default;
    virtual ~VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<VolumeComponent> NewDefault() const = 0;
    // Effects say here whether their current values do anything (a zero strength does not).
    virtual bool IsActive() const { return active; }

    bool active = true;
    const std::vector<NamedParameter>& Parameters() const { return parameters_; }
    VolumeParameter* FindParameter(std::string_view name) const;
    void SetAllOverridesTo(bool state);

    // {"active": true, "<param>": value | {"override": bool, "value": value}}; a bare value overrides.
    bool Read(const json::Value& v, const std::string& source);

protected:
    // Derived types list their parameters once, in their constructor, in a fixed order.
    void AddParameter(const char* name, VolumeParameter& p) { parameters_.push_back({name, &p}); }

private:
    std::vector<NamedParameter> parameters_;
};

class VolumeComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<VolumeComponent>()>;
    template <class T> static void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static void Register(const std::string& name, Factory f);
    static bool Has(std::string_view name);
    // Null (and an error line) for an unknown name.
    static std::unique_ptr<VolumeComponent> Create(const std::string& name, const std::string& source);
};

}  // namespace engine
