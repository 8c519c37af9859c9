#pragma once
// JSON reading on RapidJSON for templates, scenes and settings. The framework adds the record writer.
#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine::json {

using Value = rapidjson::Value;
using Document = rapidjson::Document;

// Parses text; on failure returns false and a message "offset N: reason".
bool Parse(const std::string& text, Document& doc, std::string* error = nullptr);

const Value* Member(const Value& obj, const char* name);
bool GetBool(const Value& obj, const char* name, bool def);
int GetInt(const Value& obj, const char* name, int def);
float GetFloat(const Value& obj, const char* name, float def);
double GetDouble(const Value& obj, const char* name, double def);
std::string GetString(const Value& obj, const char* name, const std::string& def = {});
// Vectors may be written as [x, y, z] or {"x":..,"y":..,"z":..}.
Vector2 GetVec2(const Value& obj, const char* name, Vector2 def);
Vector3 GetVec3(const Value& obj, const char* name, Vector3 def);
Vector4 GetVec4(const Value& obj, const char* name, Vector4 def);
Color GetColor(const Value& obj, const char* name, Color def);
// A rotation as {"x","y","z","w"} / [x, y, z, w] (quaternion) or, under "euler", as degrees.
Quaternion GetQuat(const Value& obj, const char* name, Quaternion def);
std::optional<Vector3> AsVec3(const Value& v);

std::string ToString(const Value& v, bool pretty = false);

}  // namespace engine::json
