/*
 * Read-only rows for the world tables. Each class derives from DataRow instantiated with the class
 * itself, which lets the base use that row's static TableName and Schema() at compile time instead
 * of through virtual calls. Callers read the columns through const getters; numbers start at 0,
 * flags at false and strings empty, so a column that was never filled reads as that default. Text
 * getters return references into the row, which stay valid only as long as the row object lives.
 */
#pragma once
// Rows of the world tables: tiles, cities, docks, resource nodes, ship lanes, altars, the entity
// and form catalogues and the particle effects of entities.
#include <cstdint>
#include <string>
#include <utility>

#include "game/data/DataRow.h"

namespace Marova {

// ADMaterial, UnLockCost and BlessMaterial are handed out as the text the row holds. Nothing in
// the class splits or checks them, so a caller that needs ids or amounts has to parse them.
class DRHex : public DataRow<DRHex> {
public:
    static constexpr std::string_view TableName = "Hex";
    static const RowSchema<DRHex>& Schema();

    std::int32_t CityId() const { return m_CityId; }
    std::int32_t HexSn() const { return m_HexSn; }
    std::int32_t ADMaterialCD() const { return m_ADMaterialCD; }
    const std::string& ADMaterial() const { return m_ADMaterial; }
    const std::string& UnLockCost() const { return m_UnLockCost; }
    std::int32_t BlessPro() const { return m_BlessPro; }
    const std::string& BlessMaterial() const { return m_BlessMaterial; }
    std::int32_t BlessTime() const { return m_BlessTime; }
    std::int32_t BlessPrice() const { return m_BlessPrice; }
    // This and PreHexId are plain numbers that start at 0. The row does not resolve them to
    // another row, so the caller must cope with a lookup that finds nothing.
    std::int32_t PreHexCityId() const { return m_PreHexCityId; }
    std::int32_t PreHexId() const { return m_PreHexId; }

private:
    std::int32_t m_CityId = 0;
    std::int32_t m_HexSn = 0;
    std::int32_t m_ADMaterialCD = 0;
    std::string m_ADMaterial;
    std::string m_UnLockCost;
    std::int32_t m_BlessPro = 0;
    std::string m_BlessMaterial;
    std::int32_t m_BlessTime = 0;
    std::int32_t m_BlessPrice = 0;
    std::int32_t m_PreHexCityId = 0;
    std::int32_t m_PreHexId = 0;
};

// ExchangeProduce is the only fractional column here; the other numbers are whole. ShopMatids is
// one string, not a list, so it has to be split by whoever uses it.
class DRCity : public DataRow<DRCity> {
public:
    static constexpr std::string_view TableName = "City";
    static const RowSchema<DRCity>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    std::int32_t Planet() const { return m_Planet; }
    const std::string& Desc() const { return m_Desc; }
    const std::string& ShopMatids() const { return m_ShopMatids; }
    std::int32_t ExchangeMatID() const { return m_ExchangeMatID; }
    float ExchangeProduce() const { return m_ExchangeProduce; }
    const std::string& Appearance() const { return m_Appearance; }
    std::int32_t AdGoldNum() const { return m_AdGoldNum; }
    std::int32_t AdGoldCD() const { return m_AdGoldCD; }

private:
    std::string m_Name;
    std::string m_Enum;
    std::int32_t m_Planet = 0;
    std::string m_Desc;
    std::string m_ShopMatids;
    std::int32_t m_ExchangeMatID = 0;
    float m_ExchangeProduce = 0;
    std::string m_Appearance;
    std::int32_t m_AdGoldNum = 0;
    std::int32_t m_AdGoldCD = 0;
};

class DRDock : public DataRow<DRDock> {
public:
    static constexpr std::string_view TableName = "Dock";
    static const RowSchema<DRDock>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    // A raw integer and not an enum, so a value the caller does not know passes through unchecked.
    std::int32_t Type() const { return m_Type; }

private:
    std::string m_Name;
    std::string m_Enum;
    std::int32_t m_Type = 0;
};

// BuildInfoComponent keeps plain pointers to these rows in its cache, so a row has to stay alive
// until initBuilds() empties that cache. It copies Stock and Material into a node whenever
// loadInfo() runs and reads Rank and RenewInterval from the row itself, so changed table values
// also apply to nodes that were saved earlier.
class DRBuild : public DataRow<DRBuild> {
public:
    static constexpr std::string_view TableName = "Build";
    static const RowSchema<DRBuild>& Schema();

    // Separate from the row's own id: BuildInfoComponent looks rows up by row id, stores that id
    // as buildid, and does not read this column.
    std::int32_t EntityId() const { return m_EntityId; }
    const std::string& Enum() const { return m_Enum; }
    const std::string& Name() const { return m_Name; }
    const std::string& Desc() const { return m_Desc; }
    std::int32_t Rank() const { return m_Rank; }
    const std::string& Kind() const { return m_Kind; }
    std::int32_t Material() const { return m_Material; }
    // How long an empty node waits, compared in restock() with the time since the last gather plus
    // the city's Renew value. With 0 here, an empty node qualifies as soon as that sum is not
    // negative.
    std::int32_t RenewInterval() const { return m_RenewInterval; }
    // The ceiling for a node's stock: loadInfo() fills a new node to this amount and cuts a saved
    // one down to it.
    std::int32_t Stock() const { return m_Stock; }

private:
    std::int32_t m_EntityId = 0;
    std::string m_Enum;
    std::string m_Name;
    std::string m_Desc;
    std::int32_t m_Rank = 0;
    std::string m_Kind;
    std::int32_t m_Material = 0;
    std::int32_t m_RenewInterval = 0;
    std::int32_t m_Stock = 0;
};

class DRShipLane : public DataRow<DRShipLane> {
public:
    static constexpr std::string_view TableName = "ShipLane";
    static const RowSchema<DRShipLane>& Schema();

    std::int32_t City1() const { return m_City1; }
    std::int32_t City2() const { return m_City2; }
    const std::string& Income() const { return m_Income; }
    float LaneTime() const { return m_LaneTime; }
    const std::string& WayName() const { return m_WayName; }

    // The lane's two ends: 1 = City1, 2 = City2 (by id), or index 0 and 1.
    static constexpr int CityCount = 2;
    // 0 (no city) for another id; the message goes to `error` when given, else to the log.
    std::int32_t GetCity(int id, std::string* error = nullptr) const;
    // Indexes are one lower than the ids GetCity takes, so index 1 and id 2 mean the same end.
    // Mixing them up is easy to miss, because 1 is valid in both and selects a different end in
    // each.
    std::int32_t GetCityAt(int index, std::string* error = nullptr) const;
    // Not const, unlike the two lookups, so it cannot be called through a pointer or reference to
    // a const row.
    void GeneratePropertyArray();

private:
    std::int32_t m_City1 = 0;
    std::int32_t m_City2 = 0;
    std::string m_Income;
    float m_LaneTime = 0;
    std::string m_WayName;
    // Pairs of end id and city. The ids are in place from construction, while both cities start at
    // 0, the value that stands for no city. This is storage of its own, so a change to m_City1 or
    // m_City2 does not show up here by itself.
    std::pair<int, std::int32_t> m_Cities[CityCount]{{1, 0}, {2, 0}};
};

class DRAltar : public DataRow<DRAltar> {
public:
    static constexpr std::string_view TableName = "Altar";
    static const RowSchema<DRAltar>& Schema();

    std::int32_t UnLockMaterial() const { return m_UnLockMaterial; }
    std::int32_t Number() const { return m_Number; }

private:
    std::int32_t m_UnLockMaterial = 0;
    std::int32_t m_Number = 0;
};

// The asset name and group are only text here; the row does not check that they lead to an asset,
// so a wrong name goes unnoticed until something uses it.
class DREntity : public DataRow<DREntity> {
public:
    static constexpr std::string_view TableName = "Entity";
    static const RowSchema<DREntity>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& AssetGroup() const { return m_AssetGroup; }

private:
    std::string m_Name;
    std::string m_Enum;
    std::string m_AssetName;
    std::string m_AssetGroup;
};

// All four numbers start at 0, and the getters cannot tell a 0 written in the table from a value
// that was never set.
class DREntityGroup : public DataRow<DREntityGroup> {
public:
    static constexpr std::string_view TableName = "EntityGroup";
    static const RowSchema<DREntityGroup>& Schema();

    const std::string& Name() const { return m_Name; }
    float ReleaseInterval() const { return m_ReleaseInterval; }
    std::int32_t Capacity() const { return m_Capacity; }
    float ExpireTime() const { return m_ExpireTime; }
    std::int32_t Priority() const { return m_Priority; }

private:
    std::string m_Name;
    float m_ReleaseInterval = 0;
    std::int32_t m_Capacity = 0;
    float m_ExpireTime = 0;
    std::int32_t m_Priority = 0;
};

// EntityId is an ordinary column beside the row's own id, and nothing here makes it unique, so
// several rows may carry the same one. Follow is an integer and not a bool, which leaves the
// meaning of values other than 0 and 1 to the caller.
class DREntityParticle : public DataRow<DREntityParticle> {
public:
    static constexpr std::string_view TableName = "EntityParticle";
    static const RowSchema<DREntityParticle>& Schema();

    std::int32_t EntityId() const { return m_EntityId; }
    std::int32_t ParticleType() const { return m_ParticleType; }
    std::int32_t ParticleId() const { return m_ParticleId; }
    std::int32_t Follow() const { return m_Follow; }
    float Offset() const { return m_Offset; }
    std::int32_t EntityIDType() const { return m_EntityIDType; }

private:
    std::int32_t m_EntityId = 0;
    std::int32_t m_ParticleType = 0;
    std::int32_t m_ParticleId = 0;
    std::int32_t m_Follow = 0;
    float m_Offset = 0;
    std::int32_t m_EntityIDType = 0;
};

class DRParticleType : public DataRow<DRParticleType> {
public:
    static constexpr std::string_view TableName = "ParticleType";
    static const RowSchema<DRParticleType>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }

private:
    std::string m_Name;
    std::string m_Enum;
};

// Both flags start at false, so a row has to ask for either behaviour explicitly. UIGroupId and
// AssetId are bare ids that the row does not resolve.
class DRUIForm : public DataRow<DRUIForm> {
public:
    static constexpr std::string_view TableName = "UIForm";
    static const RowSchema<DRUIForm>& Schema();

    const std::string& Name() const { return m_Name; }
    std::int32_t UIGroupId() const { return m_UIGroupId; }
    std::int32_t AssetId() const { return m_AssetId; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    std::string m_Name;
    std::int32_t m_UIGroupId = 0;
    std::int32_t m_AssetId = 0;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

class DREffect : public DataRow<DREffect> {
public:
    static constexpr std::string_view TableName = "Effect";
    static const RowSchema<DREffect>& Schema();

    const std::string& AssetName() const { return m_AssetName; }

private:
    std::string m_AssetName;
};

}  // namespace Marova
