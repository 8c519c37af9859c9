/*
 * Holds one row per object for each progression table, with typed fields that outside code can
 * read but not set. Each class derives from DataRow with itself as the argument, so the shared
 * base can reach the class's own TableName and Schema(). The schema points at the private fields,
 * which is how generic code gets to them without setters. Accessors return the stored value as it
 * is: nothing here parses text, checks a range or converts an integer to an enumeration. Numeric
 * fields start at 0 and strings start empty.
 */
#pragma once
// Rows of the progression tables: materials, equipment and hero ranks, city properties, tasks,
// tuning values, and the formats kept without a loaded table (action types, ads, drop rules).
#include <cstdint>
#include <string>

#include "game/data/DataRow.h"

namespace Marova {

// Text accessors return references into the row, so they are valid only while the row lives; copy
// the string to keep it longer.
class DRMaterial : public DataRow<DRMaterial> {
public:
    // A compile-time constant, so the table can be named without building the schema. It must
    // match the name given to the schema in Schema().
    static constexpr std::string_view TableName = "Material";
    static const RowSchema<DRMaterial>& Schema();

    const std::string& Name() const { return m_Name; }
    // Text, not an EnumMaterial. Turning it into one takes TryParseEnum, which fails on a name
    // that differs even in case.
    const std::string& Enum() const { return m_Enum; }
    // A plain integer here, while DREquip::Kind() is text.
    std::int32_t Kind() const { return m_Kind; }
    std::int32_t Equip() const { return m_Equip; }
    std::int32_t Price() const { return m_Price; }
    const std::string& ProduceCost() const { return m_ProduceCost; }
    const std::string& Source() const { return m_Source; }
    std::int32_t DropRule() const { return m_DropRule; }
    const std::string& Appearance() const { return m_Appearance; }
    std::int32_t BgColor() const { return m_BgColor; }
    const std::string& MutiAppearance() const { return m_MutiAppearance; }

private:
    // The initial values matter for a row that has not been filled: its numbers read as 0 and its
    // strings as empty, not as garbage.
    std::string m_Name;
    std::string m_Enum;
    std::int32_t m_Kind = 0;
    std::int32_t m_Equip = 0;
    std::int32_t m_Price = 0;
    std::string m_ProduceCost;
    std::string m_Source;
    std::int32_t m_DropRule = 0;
    std::string m_Appearance;
    std::int32_t m_BgColor = 0;
    std::string m_MutiAppearance;
};

// One equipment row. Sid, Level and LevelUpId are plain integers separate from the row's Id, and
// the class does not check that they refer to an existing row.
class DREquip : public DataRow<DREquip> {
public:
    static constexpr std::string_view TableName = "Equip";
    static const RowSchema<DREquip>& Schema();

    std::int32_t Sid() const { return m_Sid; }
    std::int32_t Level() const { return m_Level; }
    std::int32_t LevelUpId() const { return m_LevelUpId; }
    std::int32_t Grade() const { return m_Grade; }
    const std::string& Name() const { return m_Name; }
    const std::string& Kind() const { return m_Kind; }
    std::int32_t Drawing() const { return m_Drawing; }
    const std::string& Source() const { return m_Source; }
    const std::string& Appearance() const { return m_Appearance; }
    const std::string& AppearanceOutLine() const { return m_AppearanceOutLine; }
    // The combat figures are floats, while DRHeroLevel has integer Attack and Defend. Adding the
    // two gives a float, so rounding is up to the caller.
    float Attack() const { return m_Attack; }
    float Defend() const { return m_Defend; }
    float AttackRange() const { return m_AttackRange; }
    float AttackSpeed() const { return m_AttackSpeed; }
    // Returned as unparsed text, so a caller that needs numbers must parse it on each use or keep
    // its own result.
    const std::string& LevelUpCost() const { return m_LevelUpCost; }
    const std::string& Model() const { return m_Model; }
    const std::string& ADMaterial() const { return m_ADMaterial; }

private:
    std::int32_t m_Sid = 0;
    std::int32_t m_Level = 0;
    std::int32_t m_LevelUpId = 0;
    std::int32_t m_Grade = 0;
    std::string m_Name;
    std::string m_Kind;
    std::int32_t m_Drawing = 0;
    std::string m_Source;
    std::string m_Appearance;
    std::string m_AppearanceOutLine;
    float m_Attack = 0;
    float m_Defend = 0;
    float m_AttackRange = 0;
    float m_AttackSpeed = 0;
    std::string m_LevelUpCost;
    std::string m_Model;
    std::string m_ADMaterial;
};

// One hero rank. The combat figures are integers here, so dividing one by another drops the
// fraction unless one side is converted first: 5 / 2 gives 2.
class DRHeroLevel : public DataRow<DRHeroLevel> {
public:
    static constexpr std::string_view TableName = "HeroLevel";
    static const RowSchema<DRHeroLevel>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Appearance() const { return m_Appearance; }
    const std::string& Model() const { return m_Model; }
    const std::string& LevelUpCost() const { return m_LevelUpCost; }
    std::int32_t Attack() const { return m_Attack; }
    std::int32_t Hp() const { return m_Hp; }
    std::int32_t Defend() const { return m_Defend; }
    const std::string& Desc() const { return m_Desc; }
    const std::string& ADMaterial() const { return m_ADMaterial; }

private:
    std::string m_Name;
    std::string m_Appearance;
    std::string m_Model;
    std::string m_LevelUpCost;
    std::int32_t m_Attack = 0;
    std::int32_t m_Hp = 0;
    std::int32_t m_Defend = 0;
    std::string m_Desc;
    std::string m_ADMaterial;
};

// One level of one property in one city. City, Prop and Level are ordinary columns, and nothing in
// the class stops two rows from having the same three numbers.
class DRCityPropLevel : public DataRow<DRCityPropLevel> {
public:
    static constexpr std::string_view TableName = "CityPropLevel";
    static const RowSchema<DRCityPropLevel>& Schema();

    // A raw integer, not an EnumCity. Casting it always succeeds, so call IsEnumDefined on the
    // result before relying on it.
    std::int32_t City() const { return m_City; }
    std::int32_t Prop() const { return m_Prop; }
    std::int32_t Level() const { return m_Level; }
    // A single number here, not text as in DREquip and DRHeroLevel.
    std::int32_t LevelUpCost() const { return m_LevelUpCost; }
    float Value() const { return m_Value; }

private:
    std::int32_t m_City = 0;
    std::int32_t m_Prop = 0;
    std::int32_t m_Level = 0;
    std::int32_t m_LevelUpCost = 0;
    float m_Value = 0;
};

// Describes a property by text only; the per-level numbers are in DRCityPropLevel.
class DRCityProp : public DataRow<DRCityProp> {
public:
    static constexpr std::string_view TableName = "CityProp";
    static const RowSchema<DRCityProp>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    const std::string& Desc() const { return m_Desc; }

private:
    std::string m_Name;
    std::string m_Enum;
    std::string m_Desc;
};

// One task row. It is static table data with no field for progress or completion, so that state
// has to be kept elsewhere.
class DRTask : public DataRow<DRTask> {
public:
    static constexpr std::string_view TableName = "Task";
    static const RowSchema<DRTask>& Schema();

    const std::string& Group() const { return m_Group; }
    const std::string& Name() const { return m_Name; }
    const std::string& Icon() const { return m_Icon; }
    float IconScale() const { return m_IconScale; }
    float IconPosX() const { return m_IconPosX; }
    float IconPosY() const { return m_IconPosY; }
    // An integer that the class does not check against EnumActionType; a number outside the list
    // is returned unchanged.
    std::int32_t ActionType() const { return m_ActionType; }
    const std::string& Condition() const { return m_Condition; }
    const std::string& AwardMaterial() const { return m_AwardMaterial; }
    // Text, so it has to be parsed before it can be used as a number.
    const std::string& AdAwardNumber() const { return m_AdAwardNumber; }
    // An integer, not a bool, so values other than 0 and 1 are possible.
    std::int32_t AutoAccept() const { return m_AutoAccept; }
    // 0 is also the value of an unfilled field, so it cannot be told apart from a 0 read from the
    // table.
    std::int32_t NextTask() const { return m_NextTask; }

private:
    std::string m_Group;
    std::string m_Name;
    std::string m_Icon;
    float m_IconScale = 0;
    float m_IconPosX = 0;
    float m_IconPosY = 0;
    std::int32_t m_ActionType = 0;
    std::string m_Condition;
    std::string m_AwardMaterial;
    std::string m_AdAwardNumber;
    std::int32_t m_AutoAccept = 0;
    std::int32_t m_NextTask = 0;
};

// One tuning value per row. A float holds whole numbers exactly only up to 16777216, so a larger
// integer setting could be rounded.
class DRSysConfig : public DataRow<DRSysConfig> {
public:
    static constexpr std::string_view TableName = "SysConfig";
    static const RowSchema<DRSysConfig>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    float Value() const { return m_Value; }

private:
    std::string m_Name;
    std::string m_Enum;
    float m_Value = 0;
};

// Carries text only, so matching a row to an EnumActionType member goes through TryParseEnum or
// through the row's Id.
class DRActionType : public DataRow<DRActionType> {
public:
    static constexpr std::string_view TableName = "ActionType";
    static const RowSchema<DRActionType>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }

private:
    std::string m_Name;
    std::string m_Enum;
};

// MaterialID and MaterialNum are stored side by side as integers, and a cast to EnumMaterial needs
// the same IsEnumDefined check as any raw number.
class DRAD : public DataRow<DRAD> {
public:
    static constexpr std::string_view TableName = "AD";
    static const RowSchema<DRAD>& Schema();

    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    std::int32_t MaterialID() const { return m_MaterialID; }
    std::int32_t MaterialNum() const { return m_MaterialNum; }
    std::int32_t FreshTime() const { return m_FreshTime; }

private:
    std::string m_Name;
    std::string m_Enum;
    std::int32_t m_MaterialID = 0;
    std::int32_t m_MaterialNum = 0;
    std::int32_t m_FreshTime = 0;
};

// The rule fields are stored as text and are not interpreted by this class.
class DRDropRule : public DataRow<DRDropRule> {
public:
    static constexpr std::string_view TableName = "DropRule";
    static const RowSchema<DRDropRule>& Schema();

    const std::string& Condition() const { return m_Condition; }
    // Not limited to a range here, so the caller must know the scale the table uses.
    float Probability() const { return m_Probability; }
    const std::string& RuleKind() const { return m_RuleKind; }
    const std::string& RuleSubKind() const { return m_RuleSubKind; }
    const std::string& Content() const { return m_Content; }

private:
    std::string m_Condition;
    float m_Probability = 0;
    std::string m_RuleKind;
    std::string m_RuleSubKind;
    std::string m_Content;
};

}  // namespace Marova
