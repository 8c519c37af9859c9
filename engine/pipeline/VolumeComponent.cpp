/*
 * Blends typed effect parameters and fills them from JSON. Read walks the members of a component's
 * JSON, finds each parameter by name in the list its derived type built, and passes the value to
 * that parameter's ReadValue before setting its override flag. Interp writes a mix of two
 * parameters into the object it is called on. Components are created by name from one shared table
 * of factories, so a type has to be registered before Create can find it.
 */
#include "engine/pipeline/VolumeComponent.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The cast is unchecked: p must really be a P, so Interp may only be given parameters of its own
// kind.
template <class P> const P& As(const VolumeParameter& p) { return static_cast<const P&>(p); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Accepts only an array of exactly n numbers. A wrong length leaves out untouched, but a
// non-number further in leaves the earlier elements written, so use out only on success.
bool ReadFloats(const json::Value& v, float* out, int n) {
    if (!v.IsArray() || static_cast<int>(v.Size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<rapidjson::SizeType>(i)].IsNumber()) return false;
        out[i] = v[static_cast<rapidjson::SizeType>(i)].GetFloat();
    }
    return true;
}

// The function-local static is built on first use, so Register works even during static
// initialization. std::less<> lets Has search with a string_view without building a string.
std::map<std::string, VolumeComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, VolumeComponentRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

void FloatParameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    value = Lerp(As<FloatParameter>(from).value, As<FloatParameter>(to).value, t);
}
bool FloatParameter::ReadValue(const json::Value& v) {
    if (!v.IsNumber()) return false;
    value = v.GetFloat();
    return true;
}

void ClampedFloatParameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    FloatParameter::Interp(from, to, t);
    // The limits are this object's own, not those of from or to: with a range of 0 to 1, a blend
    // of 1.4 is stored as 1.
    value = std::clamp(value, min, max);
}
bool ClampedFloatParameter::ReadValue(const json::Value& v) {
    if (!FloatParameter::ReadValue(v)) return false;
    value = std::clamp(value, min, max);
    return true;
}

void IntParameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    const int a = As<IntParameter>(from).value, b = As<IntParameter>(to).value;
    // The cast drops the fraction: going from 0 to 3, t = 0.5 gives 1.5, stored as 1, and t = 0.9
    // gives 2.7, stored as 2.
    value = static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}
bool IntParameter::ReadValue(const json::Value& v) {
    if (!v.IsNumber()) return false;
    value = v.IsInt() ? v.GetInt() : static_cast<int>(v.GetDouble());
    return true;
}

void BoolParameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    value = t > 0 ? As<BoolParameter>(to).value : As<BoolParameter>(from).value;
}
bool BoolParameter::ReadValue(const json::Value& v) {
    if (!v.IsBool()) return false;
    value = v.GetBool();
    return true;
}

void ColorParameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    const Color a = As<ColorParameter>(from).value, b = As<ColorParameter>(to).value;
    value = {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
bool ColorParameter::ReadValue(const json::Value& v) {
    // The preset ones supply alpha for a three-number array: [0.2, 0.4, 0.6] fails the length test
    // for 4, passes the one for 3, and f[3] stays 1.
    float f[4] = {1, 1, 1, 1};
    if (ReadFloats(v, f, 4) || ReadFloats(v, f, 3)) {
        value = {f[0], f[1], f[2], f[3]};
        return true;
    }
    if (v.IsObject()) {
        value = {json::GetFloat(v, "r", 0), json::GetFloat(v, "g", 0), json::GetFloat(v, "b", 0), json::GetFloat(v, "a", 1)};
        return true;
    }
    return false;
}

void Vector2Parameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    value = glm::mix(As<Vector2Parameter>(from).value, As<Vector2Parameter>(to).value, t);
}
bool Vector2Parameter::ReadValue(const json::Value& v) {
    float f[2];
    if (ReadFloats(v, f, 2)) {
        value = {f[0], f[1]};
        return true;
    }
    if (v.IsObject()) {
        value = {json::GetFloat(v, "x", 0), json::GetFloat(v, "y", 0)};
        return true;
    }
    return false;
}

void Vector4Parameter::Interp(const VolumeParameter& from, const VolumeParameter& to, float t) {
    value = glm::mix(As<Vector4Parameter>(from).value, As<Vector4Parameter>(to).value, t);
}
bool Vector4Parameter::ReadValue(const json::Value& v) {
    float f[4];
    if (!ReadFloats(v, f, 4)) return false;
    value = {f[0], f[1], f[2], f[3]};
    return true;
}

VolumeParameter* VolumeComponent::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (name == p.name) return p.parameter;
    return nullptr;
}

void VolumeComponent::SetAllOverridesTo(bool state) {
    for (auto& p : parameters_) p.parameter->overrideState = state;
}

// False means something was refused, not that nothing was applied: a bad parameter is logged and
// keeps its previous value and flag, while the others are still read.
bool VolumeComponent::Read(const json::Value& v, const std::string& source) {
    if (!v.IsObject()) {
        Log::Error(source + ": volume component " + TypeName() + ": expected an object");
        return false;
    }
    active = json::GetBool(v, "active", true);
    bool ok = true;
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        std::string_view key(it->name.GetString(), it->name.GetStringLength());
        if (key == "type" || key == "active") continue;
        VolumeParameter* p = FindParameter(key);
        if (!p) {
            Log::Error(source + ": volume component " + TypeName() + " has no parameter '" + std::string(key) + "'");
            ok = false;
            continue;
        }
        const json::Value& pv = it->value;
        const json::Value* value = &pv;
        bool overridden = true;
        // An object without "value" is itself the value, such as {"r": 1, "g": 0.5} for a colour.
        // One with "value" is unwrapped, and its "override" may store the value with the flag off.
        if (pv.IsObject() && pv.HasMember("value")) {
            value = &pv["value"];
            overridden = json::GetBool(pv, "override", true);
        }
        if (!p->ReadValue(*value)) {
            Log::Error(source + ": volume component " + TypeName() + ": parameter '" + std::string(key) +
                       "' has a value of the wrong kind");
            ok = false;
            continue;
        }
        p->overrideState = overridden;
    }
    return ok;
}

// Registering a name again replaces its earlier factory.
void VolumeComponentRegistry::Register(const std::string& name, Factory f) { Factories()[name] = std::move(f); }

bool VolumeComponentRegistry::Has(std::string_view name) { return Factories().find(name) != Factories().end(); }

std::unique_ptr<VolumeComponent> VolumeComponentRegistry::Create(const std::string& name, const std::string& source) {
    auto it = Factories().find(name);
    if (it == Factories().end()) {
        Log::Error(source + ": no volume component type named '" + name + "' is registered");
        return nullptr;
    }
    return it->second();
}

}  // namespace engine
