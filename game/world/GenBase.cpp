/*
 * Copies a generator's scene values and pose into its fields and records. ReadEnum here does the
 * lookup for the typed templates in the header, which pass the current value in and cast it back,
 * so a failed read leaves the field as it was.
 */
#include "game/world/GenBase.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Marova {

void GenBase::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    // The result is ignored: a bad entityId is logged and keeps its old value, and mapId is still
    // read.
    GenValues::ReadEnum(value, "entityId", entityId, *this, ctx);
    if (value.IsObject() && value.HasMember("mapId") && value["mapId"].IsInt()) mapId = value["mapId"].GetInt();
}

void GenBase::PlaceAt(EntityData& data) const {
    data.Position = GetTransform()->Position();
    data.Rotation = GetTransform()->Rotation();
}

namespace GenValues {

bool ReadEnum(const engine::json::Value& v, const char* member, std::span<const EnumEntry> entries,
              std::int32_t& out, const engine::Component& owner, const engine::LoadContext& ctx) {
    if (!v.IsObject() || !v.HasMember(member)) return true;
    const engine::json::Value& m = v[member];
    if (m.IsInt()) {
        // A number is not checked against entries, so one that no member has passes too.
        out = m.GetInt();
        return true;
    }
    if (m.IsString()) {
        std::string_view name(m.GetString(), m.GetStringLength());
        for (const EnumEntry& e : entries)
            if (e.name == name) {
                out = e.value;
                return true;
            }
    }
    // Unknown names end here, and so do values such as 1.5, true or null.
    std::string got = m.IsString() ? "\"" + std::string(m.GetString()) + "\"" : std::string("a value of another kind");
    engine::Log::Error(ctx.SourceName() + ": " + owner.TypeName() + " on \"" + owner.Name() + "\": member \"" + member +
                       "\" is " + got + "; expected a member name or a number");
    return false;
}

}  // namespace GenValues

}  // namespace Marova
