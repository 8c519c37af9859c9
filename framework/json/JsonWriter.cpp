/*
 * Reads vectors and quaternions from parsed JSON and writes JSON through a chaining wrapper. The
 * by-name readers find a member and pass it to the plain ones, which fill components through
 * ReadMember. The scalar and nesting calls of JsonWriter fold their result into ok_, which stays
 * false after a failure until Clear.
 */
#include "framework/json/JsonWriter.h"

namespace framework::json {

namespace {

bool ReadMember(const engine::json::Value& obj, const char* name, float& out) {
    auto it = obj.FindMember(name);
    // Leaves out untouched when the member is missing or not a number.
    if (it == obj.MemberEnd() || !it->value.IsNumber()) return false;
    out = float(it->value.GetDouble());
    return true;
}

}  // namespace

bool ReadVector3(const engine::json::Value& value, engine::Vector3& inOut) {
    if (!value.IsObject()) return false;
    // The results are ignored so that partial objects work: {"x":1,"z":"a"} read over (5,6,7)
    // gives (1,6,7) and still returns true.
    ReadMember(value, "x", inOut.x);
    ReadMember(value, "y", inOut.y);
    ReadMember(value, "z", inOut.z);
    return true;
}

bool ReadQuaternion(const engine::json::Value& value, engine::Quaternion& inOut) {
    if (!value.IsObject()) return false;
    ReadMember(value, "x", inOut.x);
    ReadMember(value, "y", inOut.y);
    ReadMember(value, "z", inOut.z);
    ReadMember(value, "w", inOut.w);
    return true;
}

bool ReadVector3(const engine::json::Value& obj, const char* name, engine::Vector3& inOut) {
    // FindMember needs an object, so the type is tested first.
    if (!obj.IsObject()) return false;
    auto it = obj.FindMember(name);
    return it != obj.MemberEnd() && ReadVector3(it->value, inOut);
}

bool ReadQuaternion(const engine::json::Value& obj, const char* name, engine::Quaternion& inOut) {
    if (!obj.IsObject()) return false;
    auto it = obj.FindMember(name);
    return it != obj.MemberEnd() && ReadQuaternion(it->value, inOut);
}

JsonWriter& JsonWriter::StartObject() {
    // The writer call stands left of && so that it runs even after an earlier failure; with ok_
    // first, short-circuiting would drop the output.
    ok_ = writer_.StartObject() && ok_;
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    ok_ = writer_.EndObject() && ok_;
    return *this;
}
JsonWriter& JsonWriter::StartArray() {
    ok_ = writer_.StartArray() && ok_;
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    ok_ = writer_.EndArray() && ok_;
    return *this;
}
JsonWriter& JsonWriter::Key(std::string_view name) {
    // The length is passed along, so the view need not end in a null character.
    ok_ = writer_.Key(name.data(), rapidjson::SizeType(name.size()), true) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Int(int v) {
    ok_ = writer_.Int(v) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Int64(std::int64_t v) {
    ok_ = writer_.Int64(v) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Uint(unsigned v) {
    ok_ = writer_.Uint(v) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Double(double v) {
    ok_ = WriteNumber(writer_, v) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Bool(bool v) {
    ok_ = writer_.Bool(v) && ok_;
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view v) {
    ok_ = writer_.String(v.data(), rapidjson::SizeType(v.size()), true) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Null() {
    ok_ = writer_.Null() && ok_;
    return *this;
}
JsonWriter& JsonWriter::Raw(std::string_view json) {
    // The text is not parsed here; the type only tells the writer's nesting check what kind of
    // value this is.
    ok_ = writer_.RawValue(json.data(), json.size(), rapidjson::kObjectType) && ok_;
    return *this;
}
JsonWriter& JsonWriter::Vector3(const engine::Vector3& v) {
    WriteVector3(writer_, v);
    return *this;
}
JsonWriter& JsonWriter::Quaternion(const engine::Quaternion& q) {
    WriteQuaternion(writer_, q);
    return *this;
}

void JsonWriter::Clear() {
    buffer_.Clear();
    // Reset also drops the nesting state, so an unfinished record does not affect the next one.
    writer_.Reset(buffer_);
    ok_ = true;
}

}  // namespace framework::json
