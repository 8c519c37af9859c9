/*
 * Turns the map store's records into JSON text and back. The progress records share one writer and
 * one reader for the members of MapItem, and the overloads for tiles and doors add their own
 * member to the same object. Reading is lenient: wrongly typed lists come out empty, numbers are
 * forced into range, and a read fails only when the value itself is not an object.
 */
#include "game/world/MapRecords.h"

namespace Marova::MapRecordJson {

namespace {

void Key(Writer& w, std::string_view k) { w.Key(k.data(), rapidjson::SizeType(k.size())); }
void String(Writer& w, std::string_view s) { w.String(s.data(), rapidjson::SizeType(s.size())); }

// Accepts any JSON number. Fractions are cut toward zero, and values outside the range are clamped
// before the cast, because casting a double that does not fit is undefined behaviour. So 2.9 gives
// 2, 3000000000 gives INT32_MAX, and a string gives 0.
std::int32_t ToInt32(const engine::json::Value& v) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) {
        double d = v.GetDouble();
        if (d >= 2147483647.0) return INT32_MAX;
        if (d <= -2147483648.0) return INT32_MIN;
        return static_cast<std::int32_t>(d);
    }
    return 0;
}

// The list is emptied before the lookup, so a missing or non-array member leaves it empty instead
// of keeping old entries. Elements that are not strings are dropped.
void ReadStrings(const engine::json::Value& obj, const char* name, std::vector<std::string>& out) {
    out.clear();
    const engine::json::Value* arr = engine::json::Member(obj, name);
    if (!arr || !arr->IsArray()) return;
    for (const auto& s : arr->GetArray())
        if (s.IsString()) out.emplace_back(s.GetString(), s.GetStringLength());
}

}  // namespace

// Writes no braces: the caller must have an object open and must close it. That is what lets the
// tile and door overloads append their own member beside these.
void WriteMapItemMembers(Writer& w, const MapItem& item) {
    Key(w, "MapGuid");
    String(w, item.MapGuid);
    Key(w, "unlocked");
    w.Bool(item.unlocked);
    Key(w, "progressDict");
    w.StartObject();
    // Goes out in the order the keys were first added, so saving an unchanged record gives the
    // same text.
    for (const auto& [k, n] : item.progressDict) {
        Key(w, k);
        w.Int(n);
    }
    w.EndObject();
}

void Write(Writer& w, const MapItem& item) {
    w.StartObject();
    WriteMapItemMembers(w, item);
    w.EndObject();
}

void Write(Writer& w, const MapHexItem& item) {
    w.StartObject();
    WriteMapItemMembers(w, item);
    Key(w, "unlockedPreHex");
    w.StartArray();
    for (const auto& g : item.unlockedPreHex) String(w, g);
    w.EndArray();
    w.EndObject();
}

void Write(Writer& w, const TransferDoor& item) {
    w.StartObject();
    WriteMapItemMembers(w, item);
    Key(w, "lockedIndex");
    w.Int(item.lockedIndex);
    w.EndObject();
}

void Write(Writer& w, const TransformState& state) {
    w.StartObject();
    framework::json::WriteVector3(w, "Position", state.Position);
    framework::json::WriteQuaternion(w, "Rotation", state.Rotation);
    w.EndObject();
}

bool ReadMapItemMembers(const engine::json::Value& v, MapItem& out) {
    if (!v.IsObject()) return false;
    out.MapGuid = engine::json::GetString(v, "MapGuid");
    out.unlocked = engine::json::GetBool(v, "unlocked", false);
    // Without this, reading into a record already in use would merge the old amounts with the new
    // ones.
    out.progressDict.clear();
    if (const auto* d = engine::json::Member(v, "progressDict"); d && d->IsObject())
        for (const auto& m : d->GetObject())
            out.progressDict.Set(std::string_view(m.name.GetString(), m.name.GetStringLength()), ToInt32(m.value));
    return true;
}

bool Read(const engine::json::Value& v, MapItem& out) { return ReadMapItemMembers(v, out); }

bool Read(const engine::json::Value& v, MapHexItem& out) {
    if (!ReadMapItemMembers(v, out)) return false;
    ReadStrings(v, "unlockedPreHex", out.unlockedPreHex);
    return true;
}

bool Read(const engine::json::Value& v, TransferDoor& out) {
    if (!ReadMapItemMembers(v, out)) return false;
    const auto* li = engine::json::Member(v, "lockedIndex");
    // A missing member means -1, the state before the base is repaired; 0 would already count as
    // repaired.
    out.lockedIndex = li ? ToInt32(*li) : -1;
    return true;
}

bool Read(const engine::json::Value& v, TransformState& out) {
    if (!v.IsObject()) return false;
    framework::json::ReadVector3(v, "Position", out.Position);
    framework::json::ReadQuaternion(v, "Rotation", out.Rotation);
    return true;
}

bool Read(const engine::json::Value& v, HexItemInfo& out) {
    if (!v.IsObject()) return false;
    out.Guid = engine::json::GetString(v, "Guid");
    // A missing MapId leaves the field as it was, which is 0 in a fresh record.
    if (const auto* m = engine::json::Member(v, "MapId")) out.MapId = ToInt32(*m);
    framework::json::ReadVector3(v, "Position", out.Position);
    framework::json::ReadQuaternion(v, "Rotation", out.Rotation);
    framework::json::ReadVector3(v, "Scale", out.Scale);
    out.conditions.clear();
    if (const auto* c = engine::json::Member(v, "conditions"); c && c->IsArray())
        for (const auto& e : c->GetArray()) {
            if (!e.IsObject()) continue;
            // Starts from None and 0, so an object lacking one of the two members still yields a
            // condition with that default.
            UnlockCondition cond;
            if (const auto* id = engine::json::Member(e, "matId")) cond.matId = static_cast<EnumMaterial>(ToInt32(*id));
            if (const auto* n = engine::json::Member(e, "unlockNumber")) cond.unlockNumber = ToInt32(*n);
            out.conditions.push_back(cond);
        }
    ReadStrings(v, "preunlockHexIds", out.preunlockHexIds);
    // Stays unset when the member is absent or null, which keeps "no relation" distinct from an
    // empty string.
    out.RelateGuid.reset();
    if (const auto* r = engine::json::Member(v, "RelateGuid"); r && r->IsString())
        out.RelateGuid = std::string(r->GetString(), r->GetStringLength());
    ReadStrings(v, "ExtraRelateGuids", out.ExtraRelateGuids);
    return true;
}

}  // namespace Marova::MapRecordJson
