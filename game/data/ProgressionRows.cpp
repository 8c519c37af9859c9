/*
 * Defines the column lists of the progression row classes. Each Schema() builds a function-local
 * static on its first call and returns that same object afterwards, so the reference stays valid
 * until program exit and the construction is thread-safe. A list pairs a column name with a
 * pointer to the member that holds it, whose type gives the column's type. The Id that row values
 * start with is not among the listed pairs.
 */
#include "game/data/ProgressionRows.h"

namespace Marova {

// Being a static member gives this function access to the private fields it points at. The
// "Material" literal repeats TableName, so a rename has to change both.
const RowSchema<DRMaterial>& DRMaterial::Schema() {
    // The compiler cannot tell a wrong member of the same type: giving "Name" the pointer of
    // m_Enum would still build. Check each pair by eye when editing the list.
    static const RowSchema<DRMaterial> schema("Material", false,
                                              {{"Name", &DRMaterial::m_Name},
                                               {"Enum", &DRMaterial::m_Enum},
                                               {"Kind", &DRMaterial::m_Kind},
                                               {"Equip", &DRMaterial::m_Equip},
                                               {"Price", &DRMaterial::m_Price},
                                               {"ProduceCost", &DRMaterial::m_ProduceCost},
                                               {"Source", &DRMaterial::m_Source},
                                               {"DropRule", &DRMaterial::m_DropRule},
                                               {"Appearance", &DRMaterial::m_Appearance},
                                               {"BgColor", &DRMaterial::m_BgColor},
                                               {"MutiAppearance", &DRMaterial::m_MutiAppearance}});
    return schema;
}

// The longest list here, with 17 columns of integers, floats and text mixed. A new column needs a
// field, an accessor and a pair in this list.
const RowSchema<DREquip>& DREquip::Schema() {
    static const RowSchema<DREquip> schema("Equip", false,
                                           {{"Sid", &DREquip::m_Sid},
                                            {"Level", &DREquip::m_Level},
                                            {"LevelUpId", &DREquip::m_LevelUpId},
                                            {"Grade", &DREquip::m_Grade},
                                            {"Name", &DREquip::m_Name},
                                            {"Kind", &DREquip::m_Kind},
                                            {"Drawing", &DREquip::m_Drawing},
                                            {"Source", &DREquip::m_Source},
                                            {"Appearance", &DREquip::m_Appearance},
                                            {"AppearanceOutLine", &DREquip::m_AppearanceOutLine},
                                            {"Attack", &DREquip::m_Attack},
                                            {"Defend", &DREquip::m_Defend},
                                            {"AttackRange", &DREquip::m_AttackRange},
                                            {"AttackSpeed", &DREquip::m_AttackSpeed},
                                            {"LevelUpCost", &DREquip::m_LevelUpCost},
                                            {"Model", &DREquip::m_Model},
                                            {"ADMaterial", &DREquip::m_ADMaterial}});
    return schema;
}

// Attack, Hp and Defend are integers in this table, while DREquip holds its Attack and Defend as
// floats. The same column name does not imply the same type across tables.
const RowSchema<DRHeroLevel>& DRHeroLevel::Schema() {
    static const RowSchema<DRHeroLevel> schema("HeroLevel", false,
                                               {{"Name", &DRHeroLevel::m_Name},
                                                {"Appearance", &DRHeroLevel::m_Appearance},
                                                {"Model", &DRHeroLevel::m_Model},
                                                {"LevelUpCost", &DRHeroLevel::m_LevelUpCost},
                                                {"Attack", &DRHeroLevel::m_Attack},
                                                {"Hp", &DRHeroLevel::m_Hp},
                                                {"Defend", &DRHeroLevel::m_Defend},
                                                {"Desc", &DRHeroLevel::m_Desc},
                                                {"ADMaterial", &DRHeroLevel::m_ADMaterial}});
    return schema;
}

// LevelUpCost points to an integer here, unlike the text columns of that name in DREquip and
// DRHeroLevel, so code that handles costs cannot treat the three alike.
const RowSchema<DRCityPropLevel>& DRCityPropLevel::Schema() {
    static const RowSchema<DRCityPropLevel> schema("CityPropLevel", false,
                                                   {{"City", &DRCityPropLevel::m_City},
                                                    {"Prop", &DRCityPropLevel::m_Prop},
                                                    {"Level", &DRCityPropLevel::m_Level},
                                                    {"LevelUpCost", &DRCityPropLevel::m_LevelUpCost},
                                                    {"Value", &DRCityPropLevel::m_Value}});
    return schema;
}

// All three columns are text, so a mixed-up pair would compile and show only in the data.
const RowSchema<DRCityProp>& DRCityProp::Schema() {
    static const RowSchema<DRCityProp> schema(
        "CityProp", false,
        {{"Name", &DRCityProp::m_Name}, {"Enum", &DRCityProp::m_Enum}, {"Desc", &DRCityProp::m_Desc}});
    return schema;
}

// IconScale, IconPosX and IconPosY are floats, while ActionType, AutoAccept and NextTask are
// integers. AdAwardNumber is text despite its name, so a reader has to parse it before doing
// arithmetic.
const RowSchema<DRTask>& DRTask::Schema() {
    static const RowSchema<DRTask> schema("Task", false,
                                          {{"Group", &DRTask::m_Group},
                                           {"Name", &DRTask::m_Name},
                                           {"Icon", &DRTask::m_Icon},
                                           {"IconScale", &DRTask::m_IconScale},
                                           {"IconPosX", &DRTask::m_IconPosX},
                                           {"IconPosY", &DRTask::m_IconPosY},
                                           {"ActionType", &DRTask::m_ActionType},
                                           {"Condition", &DRTask::m_Condition},
                                           {"AwardMaterial", &DRTask::m_AwardMaterial},
                                           {"AdAwardNumber", &DRTask::m_AdAwardNumber},
                                           {"AutoAccept", &DRTask::m_AutoAccept},
                                           {"NextTask", &DRTask::m_NextTask}});
    return schema;
}

// Value is a float for every row of the table, so a setting that is a whole number also arrives as
// a float.
const RowSchema<DRSysConfig>& DRSysConfig::Schema() {
    static const RowSchema<DRSysConfig> schema(
        "SysConfig", false,
        {{"Name", &DRSysConfig::m_Name}, {"Enum", &DRSysConfig::m_Enum}, {"Value", &DRSysConfig::m_Value}});
    return schema;
}

// Only two text columns; the numeric key is not listed because Id is handled outside these lists.
const RowSchema<DRActionType>& DRActionType::Schema() {
    static const RowSchema<DRActionType> schema("ActionType", false,
                                                {{"Name", &DRActionType::m_Name}, {"Enum", &DRActionType::m_Enum}});
    return schema;
}

// MaterialID and MaterialNum are separate integer columns, so this pair needs no splitting, unlike
// the "Coin,100" form used by requirement strings.
const RowSchema<DRAD>& DRAD::Schema() {
    static const RowSchema<DRAD> schema("AD", false,
                                        {{"Name", &DRAD::m_Name},
                                         {"Enum", &DRAD::m_Enum},
                                         {"MaterialID", &DRAD::m_MaterialID},
                                         {"MaterialNum", &DRAD::m_MaterialNum},
                                         {"FreshTime", &DRAD::m_FreshTime}});
    return schema;
}

// Probability is the only numeric column. RuleKind and RuleSubKind are text here, so they are
// compared as strings and not as enumeration values.
const RowSchema<DRDropRule>& DRDropRule::Schema() {
    static const RowSchema<DRDropRule> schema("DropRule", false,
                                              {{"Condition", &DRDropRule::m_Condition},
                                               {"Probability", &DRDropRule::m_Probability},
                                               {"RuleKind", &DRDropRule::m_RuleKind},
                                               {"RuleSubKind", &DRDropRule::m_RuleSubKind},
                                               {"Content", &DRDropRule::m_Content}});
    return schema;
}

}  // namespace Marova
