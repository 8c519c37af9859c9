/*
 * Reads typed values out of RapidJSON trees: each Get function looks its field up through Member
 * and returns the caller's default when the field is absent or of the wrong type. Vectors, colours
 * and quaternions share ReadN, which takes an array or an object with named parts. Parse builds a
 * tree and ToString writes one back as text.
 */
#include "engine/core/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine::json {

bool Parse(const std::string& text, Document& doc, std::string* error) {
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        if (error)
            *error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    return true;
}

const Value* Member(const Value& obj, const char* name) {
    // FindMember may only be called on an object; returning null first lets the getters accept any
    // kind of value as obj and still give their default.
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(name);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}
bool GetBool(const Value& obj, const char* name, bool def) {
    auto* v = Member(obj, name);
    return v && v->IsBool() ? v->GetBool() : def;
}
int GetInt(const Value& obj, const char* name, int def) {
    auto* v = Member(obj, name);
    if (!v) return def;
    if (v->IsInt()) return v->GetInt();
    // Reached by numbers such as 2.0 or 2.7, which IsInt rejects; the cast drops the fraction, so
    // both give 2.
    if (v->IsNumber()) return static_cast<int>(v->GetDouble());
    return def;
}
float GetFloat(const Value& obj, const char* name, float def) {
    auto* v = Member(obj, name);
    return v && v->IsNumber() ? static_cast<float>(v->GetDouble()) : def;
}
double GetDouble(const Value& obj, const char* name, double def) {
    auto* v = Member(obj, name);
    return v && v->IsNumber() ? v->GetDouble() : def;
}
std::string GetString(const Value& obj, const char* name, const std::string& def) {
    auto* v = Member(obj, name);
    // The explicit length keeps any zero characters inside the string.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : def;
}

static bool Num(const Value& v, float& out) {
    if (!v.IsNumber()) return false;
    out = static_cast<float>(v.GetDouble());
    return true;
}
// Returns true only if all n parts are numbers. On false, some of out may already be written, so
// callers must discard it or read again. An array may be longer than n, the rest being ignored; an
// object needs each of the first n names.
static bool ReadN(const Value& v, float* out, int n, const char* const* names) {
    if (v.IsArray()) {
        if (static_cast<int>(v.Size()) < n) return false;
        for (int i = 0; i < n; ++i)
            if (!Num(v[i], out[i])) return false;
        return true;
    }
    if (v.IsObject()) {
        for (int i = 0; i < n; ++i) {
            auto* m = Member(v, names[i]);
            if (!m || !Num(*m, out[i])) return false;
        }
        return true;
    }
    return false;
}
static const char* const kXYZW[] = {"x", "y", "z", "w"};
static const char* const kRGBA[] = {"r", "g", "b", "a"};

Vector2 GetVec2(const Value& obj, const char* name, Vector2 def) {
    auto* v = Member(obj, name);
    float f[2];
    return v && ReadN(*v, f, 2, kXYZW) ? Vector2(f[0], f[1]) : def;
}
Vector3 GetVec3(const Value& obj, const char* name, Vector3 def) {
    auto* v = Member(obj, name);
    if (!v) return def;
    auto r = AsVec3(*v);
    return r ? *r : def;
}
std::optional<Vector3> AsVec3(const Value& v) {
    float f[3];
    if (!ReadN(v, f, 3, kXYZW)) return std::nullopt;
    return Vector3(f[0], f[1], f[2]);
}
Vector4 GetVec4(const Value& obj, const char* name, Vector4 def) {
    auto* v = Member(obj, name);
    float f[4];
    return v && ReadN(*v, f, 4, kXYZW) ? Vector4(f[0], f[1], f[2], f[3]) : def;
}
Color GetColor(const Value& obj, const char* name, Color def) {
    auto* v = Member(obj, name);
    if (!v) return def;
    float f[4] = {1, 1, 1, 1};
    // Three-element arrays are caught first because the four-part read below would reject them.
    if (v->IsArray() && v->Size() == 3 && ReadN(*v, f, 3, kRGBA)) return {f[0], f[1], f[2], 1};
    if (ReadN(*v, f, 4, kRGBA)) return {f[0], f[1], f[2], f[3]};
    // An object without a numeric "a" fails the read above but is accepted here with alpha 1.
    if (v->IsObject() && ReadN(*v, f, 3, kRGBA)) return {f[0], f[1], f[2], GetFloat(*v, "a", 1)};
    if (v->IsString()) {  // "#rrggbb" or "#rrggbbaa"
        std::string s = v->GetString();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() == 6 || s.size() == 8) {
            unsigned long n = std::stoul(s, nullptr, 16);
            // Six digits get an opaque alpha byte so both lengths unpack alike: ff8000 becomes
            // ff8000ff, giving red 1, green 128/255, blue 0 and alpha 1.
            if (s.size() == 6) n = (n << 8) | 0xff;
            return {((n >> 24) & 0xff) / 255.0f, ((n >> 16) & 0xff) / 255.0f, ((n >> 8) & 0xff) / 255.0f,
                    (n & 0xff) / 255.0f};
        }
    }
    return def;
}
Quaternion GetQuat(const Value& obj, const char* name, Quaternion def) {
    auto* v = Member(obj, name);
    if (!v) return def;
    float f[4];
    // The parts are read as x, y, z, w but the constructor takes w first, hence f[3]. Normalizing
    // turns rounded values back into a unit rotation.
    if (ReadN(*v, f, 4, kXYZW)) return glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
    return def;
}

std::string ToString(const Value& v, bool pretty) {
    rapidjson::StringBuffer sb;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
        v.Accept(w);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(sb);
        v.Accept(w);
    }
    return std::string(sb.GetString(), sb.GetSize());
}

}  // namespace engine::json
