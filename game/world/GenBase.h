#pragma once
// Base of the world generators: scene components on the objects of a world part, each turning its
// own pose and scene values into one show request when the part is revealed. A generator does not
// remember that it ran: every call shows a new entity.
#include <cstdint>
#include <span>
#include <string>

#include "engine/scene/Component.h"
#include "game/data/Enums.h"
#include "game/world/EntityData.h"

namespace Marova {

class GenBase : public engine::Component {
    MAROVA_COMPONENT(GenBase)
public:
    std::int32_t mapId = 0;
    EnumEntity entityId = EnumEntity::None;

    virtual void GenEntity(std::int32_t cityId) { (void)cityId; }
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    // The record's pose from this generator's object.
    void PlaceAt(EntityData& data) const;
};

namespace GenValues {

// An enumeration scene value, written as a member name or as its number. A missing member keeps
// `out`; anything else that is not a member logs an error naming the source, object and member.
bool ReadEnum(const engine::json::Value& v, const char* member, std::span<const EnumEntry> entries,
              std::int32_t& out, const engine::Component& owner, const engine::LoadContext& ctx);

template <class E>
bool ReadEnum(const engine::json::Value& v, const char* member, E& out, const engine::Component& owner,
              const engine::LoadContext& ctx) {
    std::int32_t raw = static_cast<std::int32_t>(out);
    bool ok = ReadEnum(v, member, EnumEntries<E>(), raw, owner, ctx);
    out = static_cast<E>(raw);
    return ok;
}

template <class E>
bool ReadEnum(const engine::json::Value& v, const char* member, std::span<const EnumEntry> entries, E& out,
              const engine::Component& owner, const engine::LoadContext& ctx) {
    std::int32_t raw = static_cast<std::int32_t>(out);
    bool ok = ReadEnum(v, member, entries, raw, owner, ctx);
    out = static_cast<E>(raw);
    return ok;
}

}  // namespace GenValues

}  // namespace Marova
