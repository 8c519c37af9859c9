#pragma once
// Saved records as JSON on RapidJSON's streaming writer: members come out in the order the code
// writes them, floats are widened to double, and the same record always gives the same bytes.
// Vectors and quaternions are {"x","y","z"(,"w")} objects; the readers accept any member order.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/math/Math.h"

namespace framework::json {

using StringWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A float widened to double; non-finite values have no JSON form and are written as 0.
template <class Writer>
bool WriteNumber(Writer& w, double v) {
    if (!std::isfinite(v)) {
        w.Int(0);
        return false;
    }
    return w.Double(v);
}

template <class Writer>
void WriteVector3(Writer& w, const engine::Vector3& v) {
    w.StartObject();
    w.Key("x");
    WriteNumber(w, double(v.x));
    w.Key("y");
    WriteNumber(w, double(v.y));
    w.Key("z");
    WriteNumber(w, double(v.z));
    w.EndObject();
}

template <class Writer>
void WriteVector3(Writer& w, std::string_view name, const engine::Vector3& v) {
    w.Key(name.data(), rapidjson::SizeType(name.size()));
    WriteVector3(w, v);
}

template <class Writer>
void WriteQuaternion(Writer& w, const engine::Quaternion& q) {
    w.StartObject();
    w.Key("x");
    WriteNumber(w, double(q.x));
    w.Key("y");
    WriteNumber(w, double(q.y));
    w.Key("z");
    WriteNumber(w, double(q.z));
    w.Key("w");
    WriteNumber(w, double(q.w));
    w.EndObject();
}

template <class Writer>
void WriteQuaternion(Writer& w, std::string_view name, const engine::Quaternion& q) {
    w.Key(name.data(), rapidjson::SizeType(name.size()));
    WriteQuaternion(w, q);
}

// Readers fill the members that are present (numbers of any kind) and leave the rest as given;
// false when the value is not an object.
bool ReadVector3(const engine::json::Value& value, engine::Vector3& inOut);
bool ReadQuaternion(const engine::json::Value& value, engine::Quaternion& inOut);
// Member of an object by name; false when the object or the member is missing or not an object.
bool ReadVector3(const engine::json::Value& obj, const char* name, engine::Vector3& inOut);
bool ReadQuaternion(const engine::json::Value& obj, const char* name, engine::Quaternion& inOut);

// A small wrapper that owns its buffer: build a record, take the text. Calls chain.
class JsonWriter {
public:
    JsonWriter() : writer_(buffer_) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& StartObject();
    JsonWriter& EndObject();
    JsonWriter& StartArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);
    JsonWriter& Int(int v);
    JsonWriter& Int64(std::int64_t v);
    JsonWriter& Uint(unsigned v);
    JsonWriter& Double(double v);
    JsonWriter& Float(float v) { return Double(double(v)); }
    JsonWriter& Bool(bool v);
    JsonWriter& String(std::string_view v);
    JsonWriter& Null();
    // Text that is already JSON (a nested saved object); written as it is.
    JsonWriter& Raw(std::string_view json);
    JsonWriter& Vector3(const engine::Vector3& v);
    JsonWriter& Quaternion(const engine::Quaternion& q);
    JsonWriter& Vector3(std::string_view name, const engine::Vector3& v) { return Key(name).Vector3(v); }
    JsonWriter& Quaternion(std::string_view name, const engine::Quaternion& q) { return Key(name).Quaternion(q); }

    // Members as one call each: Member("id", 3).
    JsonWriter& Member(std::string_view name, int v) { return Key(name).Int(v); }
    JsonWriter& Member(std::string_view name, std::int64_t v) { return Key(name).Int64(v); }
    JsonWriter& Member(std::string_view name, double v) { return Key(name).Double(v); }
    JsonWriter& Member(std::string_view name, float v) { return Key(name).Float(v); }
    JsonWriter& Member(std::string_view name, bool v) { return Key(name).Bool(v); }
    JsonWriter& Member(std::string_view name, std::string_view v) { return Key(name).String(v); }
    JsonWriter& Member(std::string_view name, const char* v) { return Key(name).String(v); }
    JsonWriter& Member(std::string_view name, const std::string& v) { return Key(name).String(v); }

    // False once a value had no JSON form (NaN, infinity) or the calls did not nest.
    bool Ok() const { return ok_; }
    // True when one whole value has been written.
    bool Complete() const { return writer_.IsComplete(); }
    std::string_view View() const { return {buffer_.GetString(), buffer_.GetSize()}; }
    std::string GetString() const { return std::string(View()); }
    // Starts over, keeping the buffer's capacity.
    void Clear();

    // The underlying writer, for the templated helpers above.
    StringWriter& Stream() { return writer_; }

private:
    rapidjson::StringBuffer buffer_;
    StringWriter writer_;
    bool ok_ = true;
};

}  // namespace framework::json
