/*
 * Describes the columns of the world tables and gives ship lanes access to their two cities by
 * number. Each Schema method pairs column names with pointers to the row's fields, and the table
 * compiler uses such a schema to parse text and write binary rows. A schema is built on the first
 * call and then shared by reference for the rest of the run. For a ship lane,
 * GeneratePropertyArray has to run after the columns are filled, since both city getters read the
 * array it builds and not the columns.
 */
#include "game/data/WorldRows.h"

#include "engine/core/Log.h"

namespace Marova {

// The text compiler treats each line that is not a comment as a data row, so no header line tells
// it where a column stands; that comes from this list. Adding, removing or moving an entry
// therefore calls for the same change in the table text and for newly compiled .bytes. The Id
// column is not listed here or in the other schemas of this group, although a text row must have
// it.
const RowSchema<DRHex>& DRHex::Schema() {
    static const RowSchema<DRHex> schema("Hex", false,
                                         {{"CityId", &DRHex::m_CityId},
                                          {"HexSn", &DRHex::m_HexSn},
                                          {"ADMaterialCD", &DRHex::m_ADMaterialCD},
                                          {"ADMaterial", &DRHex::m_ADMaterial},
                                          {"UnLockCost", &DRHex::m_UnLockCost},
                                          {"BlessPro", &DRHex::m_BlessPro},
                                          {"BlessMaterial", &DRHex::m_BlessMaterial},
                                          {"BlessTime", &DRHex::m_BlessTime},
                                          {"BlessPrice", &DRHex::m_BlessPrice},
                                          {"PreHexCityId", &DRHex::m_PreHexCityId},
                                          {"PreHexId", &DRHex::m_PreHexId}});
    return schema;
}

// The static local is initialised once, even if several threads make the first call together, and
// callers may keep the returned reference. The same holds for the other schemas.
const RowSchema<DRCity>& DRCity::Schema() {
    static const RowSchema<DRCity> schema("City", false,
                                          {{"Name", &DRCity::m_Name},
                                           {"Enum", &DRCity::m_Enum},
                                           {"Planet", &DRCity::m_Planet},
                                           {"Desc", &DRCity::m_Desc},
                                           {"ShopMatids", &DRCity::m_ShopMatids},
                                           {"ExchangeMatID", &DRCity::m_ExchangeMatID},
                                           {"ExchangeProduce", &DRCity::m_ExchangeProduce},
                                           {"Appearance", &DRCity::m_Appearance},
                                           {"AdGoldNum", &DRCity::m_AdGoldNum},
                                           {"AdGoldCD", &DRCity::m_AdGoldCD}});
    return schema;
}

const RowSchema<DRDock>& DRDock::Schema() {
    static const RowSchema<DRDock> schema(
        "Dock", false, {{"Name", &DRDock::m_Name}, {"Enum", &DRDock::m_Enum}, {"Type", &DRDock::m_Type}});
    return schema;
}

// The string is the column's name and the pointer is where its value goes. The compiler cannot
// check that the two belong together, so a mismatched pair would load one column into another's
// field.
const RowSchema<DRBuild>& DRBuild::Schema() {
    static const RowSchema<DRBuild> schema("Build", false,
                                           {{"EntityId", &DRBuild::m_EntityId},
                                            {"Enum", &DRBuild::m_Enum},
                                            {"Name", &DRBuild::m_Name},
                                            {"Desc", &DRBuild::m_Desc},
                                            {"Rank", &DRBuild::m_Rank},
                                            {"Kind", &DRBuild::m_Kind},
                                            {"Material", &DRBuild::m_Material},
                                            {"RenewInterval", &DRBuild::m_RenewInterval},
                                            {"Stock", &DRBuild::m_Stock}});
    return schema;
}

// These columns only fill m_City1 and m_City2; the numbered lookups see them once
// GeneratePropertyArray has copied them.
const RowSchema<DRShipLane>& DRShipLane::Schema() {
    static const RowSchema<DRShipLane> schema("ShipLane", false,
                                              {{"City1", &DRShipLane::m_City1},
                                               {"City2", &DRShipLane::m_City2},
                                               {"Income", &DRShipLane::m_Income},
                                               {"LaneTime", &DRShipLane::m_LaneTime},
                                               {"WayName", &DRShipLane::m_WayName}});
    return schema;
}

const RowSchema<DRAltar>& DRAltar::Schema() {
    static const RowSchema<DRAltar> schema(
        "Altar", false, {{"UnLockMaterial", &DRAltar::m_UnLockMaterial}, {"Number", &DRAltar::m_Number}});
    return schema;
}

const RowSchema<DREntity>& DREntity::Schema() {
    static const RowSchema<DREntity> schema("Entity", false,
                                            {{"Name", &DREntity::m_Name},
                                             {"Enum", &DREntity::m_Enum},
                                             {"AssetName", &DREntity::m_AssetName},
                                             {"AssetGroup", &DREntity::m_AssetGroup}});
    return schema;
}

const RowSchema<DREntityGroup>& DREntityGroup::Schema() {
    static const RowSchema<DREntityGroup> schema("EntityGroup", false,
                                                 {{"Name", &DREntityGroup::m_Name},
                                                  {"ReleaseInterval", &DREntityGroup::m_ReleaseInterval},
                                                  {"Capacity", &DREntityGroup::m_Capacity},
                                                  {"ExpireTime", &DREntityGroup::m_ExpireTime},
                                                  {"Priority", &DREntityGroup::m_Priority}});
    return schema;
}

// UtilsUtility::showParticle searches this table by EntityId, ParticleType and EntityIDType
// together, then hands the row's ParticleId to the particle shower. Rows that agree in all three
// columns cannot be told apart by that search.
const RowSchema<DREntityParticle>& DREntityParticle::Schema() {
    static const RowSchema<DREntityParticle> schema("EntityParticle", false,
                                                    {{"EntityId", &DREntityParticle::m_EntityId},
                                                     {"ParticleType", &DREntityParticle::m_ParticleType},
                                                     {"ParticleId", &DREntityParticle::m_ParticleId},
                                                     {"Follow", &DREntityParticle::m_Follow},
                                                     {"Offset", &DREntityParticle::m_Offset},
                                                     {"EntityIDType", &DREntityParticle::m_EntityIDType}});
    return schema;
}

const RowSchema<DRParticleType>& DRParticleType::Schema() {
    static const RowSchema<DRParticleType> schema(
        "ParticleType", false, {{"Name", &DRParticleType::m_Name}, {"Enum", &DRParticleType::m_Enum}});
    return schema;
}

// The second constructor argument is true here and for Effect, and false for the other tables in
// this group, so copying a neighbouring schema as a template can bring the wrong value along.
const RowSchema<DRUIForm>& DRUIForm::Schema() {
    static const RowSchema<DRUIForm> schema("UIForm", true,
                                            {{"Name", &DRUIForm::m_Name},
                                             {"UIGroupId", &DRUIForm::m_UIGroupId},
                                             {"AssetId", &DRUIForm::m_AssetId},
                                             {"AllowMultiInstance", &DRUIForm::m_AllowMultiInstance},
                                             {"PauseCoveredUIForm", &DRUIForm::m_PauseCoveredUIForm}});
    return schema;
}

const RowSchema<DREffect>& DREffect::Schema() {
    static const RowSchema<DREffect> schema("Effect", true, {{"AssetName", &DREffect::m_AssetName}});
    return schema;
}

// Stores each city under a key that starts at 1, while array positions start at 0. With City1 = 5
// and City2 = 9 the array holds {1,5} and {2,9}. It copies values, so it must run again whenever
// either field changes.
void DRShipLane::GeneratePropertyArray() {
    m_Cities[0] = {1, m_City1};
    m_Cities[1] = {2, m_City2};
}

namespace {

// Shared failure path of both getters: the message goes to the caller's string if there is one,
// otherwise to the log, and the result is 0. A caller that must tell a failure from a stored 0 has
// to pass a string.
std::int32_t InvalidCity(std::string message, std::string* error) {
    if (error)
        *error = std::move(message);
    else
        engine::Log::Error(message);
    return 0;
}

}  // namespace

// Looks up by key, not by position: with cities 5 and 9, id 1 gives 5, id 2 gives 9, and id 0
// fails. On success error is left untouched, so a caller that tests it should pass it in empty.
std::int32_t DRShipLane::GetCity(int id, std::string* error) const {
    for (const auto& [key, city] : m_Cities)
        if (key == id) return city;
    return InvalidCity("GetCity with invalid id '" + std::to_string(id) + "'.", error);
}

std::int32_t DRShipLane::GetCityAt(int index, std::string* error) const {
    // The bounds test has to come before the array access below, which does no checking of its
    // own.
    if (index < 0 || index >= CityCount)
        return InvalidCity("GetCityAt with invalid index '" + std::to_string(index) + "'.", error);
    // Positions run one behind the keys, so index 0 returns the same city as GetCity(1) and index
    // 1 the same as GetCity(2).
    return m_Cities[index].second;
}

}  // namespace Marova
