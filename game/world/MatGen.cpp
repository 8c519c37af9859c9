/*
 * Turns a generator object in the scene into a resource entity. Two independent settings meet in
 * GenEntity: matEntity or entityId gives the entity type, while the object's name, through KindOf,
 * gives the logic and the material. Renaming a scene object can therefore change what it produces.
 */
#include "game/world/MatGen.h"

#include <memory>
#include <string>

#include "game/world/EntityExtension.h"

namespace Marova {

namespace {

constexpr EnumEntry kMatEntities[] = {
    {0, "None"},           {101, "RedFish"},         {102, "YellowFish"},       {103, "Coral"},
    {104, "Box"},          {105, "Reef"},            {106, "Petrol"},           {108, "Ice"},
    {121, "CoinBox"},      {900, "StormRedFish"},    {901, "BloodSeaFish"},     {902, "ColdSeaFish"},
    {910, "DeepSeaCoinBox"}, {911, "StormSeaCoinBox"}, {912, "BloodSeaCoinBox"}, {913, "ColdSeaCoinBox"},
    {914, "VolcanoSeaCoinBox"}, {915, "BermudaSeaCoinBox"},
};

constexpr MatGen::Kind kKinds[] = {
    {"Wood", "CommonMat", EnumMaterial::Wood},  {"Coral", "Coral", EnumMaterial::Coral},
    {"Petrol", "CommonMat", EnumMaterial::Petrol}, {"Fish", "Fish", EnumMaterial::Fish},
    {"Reef", "Reef", EnumMaterial::Stone},      {"Treasure", "CoinBox", EnumMaterial::Coin},
    {"Ice", "Iceberg", EnumMaterial::Ice},
};

}  // namespace

std::span<const EnumEntry> MatGen::MatEntityEntries() { return kMatEntities; }

// Without an underscore, find returns npos and substr keeps the whole name, so "Coral" and
// "Coral_3_3" both match. The comparison is exact: "Corals_1" gives null.
const MatGen::Kind* MatGen::KindOf(std::string_view objectName) {
    std::string_view first = objectName.substr(0, objectName.find('_'));
    for (const Kind& k : kKinds)
        if (k.prefix == first) return &k;
    return nullptr;
}

void MatGen::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GenBase::Read(value, ctx);
    GenValues::ReadEnum(value, "matEntity", MatEntityEntries(), matEntity, *this, ctx);
}

void MatGen::GenEntity(std::int32_t cityId) {
    mapId = cityId;
    const int type = matEntity != MatEntity::None ? static_cast<int>(matEntity) : static_cast<int>(entityId);
    auto data = std::make_shared<MatEntityData>(EntityExtension::GenerateSerialId(), type);
    data->mapId = cityId;
    data->target = GetGameObject();
    PlaceAt(*data);
    const Kind* kind = KindOf(Name());
    // An unmatched name shows no entity, though mapId has already been set.
    if (!kind) return;
    // The logic name alone does not tell the material: Wood and Petrol both use CommonMat.
    data->DataId = static_cast<std::int32_t>(kind->material);
    EntityExtension::ShowEntityIfKnown(std::string(kind->logic), std::move(data));
}

}  // namespace Marova
