/*
 * Binds the columns of three tables to the private members of their row classes. The position of a
 * field in each list is its position in the file, and its column type follows from the type of the
 * member pointer, so no type is written here. The parsers walk these lists to produce values, and
 * the row base stores each value through the matching pointer. The Id column is added by the
 * schema itself and must not be listed.
 */
#include "game/data/CombatRows.h"

namespace Marova {

// Built on the first call and shared from then on. Binary rows carry no column names, so swapping
// two neighbours of one type, such as Attack and Defend, would still parse but exchange their
// values. With 17 fields plus Id and no comment column, a text row needs 19 columns, the marker
// included.
const RowSchema<DRMonster>& DRMonster::Schema() {
    static const RowSchema<DRMonster> schema("Monster", false,
                                             {{"Name", &DRMonster::m_Name},
                                              {"Enum", &DRMonster::m_Enum},
                                              {"EntityId", &DRMonster::m_EntityId},
                                              {"Kind", &DRMonster::m_Kind},
                                              {"IsBoss", &DRMonster::m_IsBoss},
                                              {"Renewable", &DRMonster::m_Renewable},
                                              {"RenewInterval", &DRMonster::m_RenewInterval},
                                              {"DropMaterial", &DRMonster::m_DropMaterial},
                                              {"Attack", &DRMonster::m_Attack},
                                              {"Defend", &DRMonster::m_Defend},
                                              {"AttackRange", &DRMonster::m_AttackRange},
                                              {"AttackSpeed", &DRMonster::m_AttackSpeed},
                                              {"GuardRange", &DRMonster::m_GuardRange},
                                              {"FollowRange", &DRMonster::m_FollowRange},
                                              {"MoveSpeed", &DRMonster::m_MoveSpeed},
                                              {"Hp", &DRMonster::m_Hp},
                                              {"AttackType", &DRMonster::m_AttackType}});
    return schema;
}

// Nine fields follow the Id, so Rotation is text column 10 and a text row needs at least 11
// columns.
const RowSchema<DRFishGame>& DRFishGame::Schema() {
    static const RowSchema<DRFishGame> schema("FishGame", false,
                                              {{"CityId", &DRFishGame::m_CityId},
                                               {"EntityId", &DRFishGame::m_EntityId},
                                               {"Number", &DRFishGame::m_Number},
                                               {"DropGift", &DRFishGame::m_DropGift},
                                               {"GiftMaterial", &DRFishGame::m_GiftMaterial},
                                               {"Speed", &DRFishGame::m_Speed},
                                               {"Deep", &DRFishGame::m_Deep},
                                               {"Flush", &DRFishGame::m_Flush},
                                               {"Rotation", &DRFishGame::m_Rotation}});
    return schema;
}

// The true flag says that the text form has an ignored column after the Id. NameId is therefore
// text column 3 instead of 2, and AddEnergy, the fourteenth field, is column 16. The flag affects
// only text positions; the binary form has no such column.
const RowSchema<DREnemy>& DREnemy::Schema() {
    static const RowSchema<DREnemy> schema("Enemy", true,
                                           {{"NameId", &DREnemy::m_NameId},
                                            {"EntityId", &DREnemy::m_EntityId},
                                            {"Type", &DREnemy::m_Type},
                                            {"MaxHP", &DREnemy::m_MaxHP},
                                            {"Damage", &DREnemy::m_Damage},
                                            {"TowerDamage", &DREnemy::m_TowerDamage},
                                            {"ProjectileEntityId", &DREnemy::m_ProjectileEntityId},
                                            {"ProjectileType", &DREnemy::m_ProjectileType},
                                            {"ProjectileData", &DREnemy::m_ProjectileData},
                                            {"FireRate", &DREnemy::m_FireRate},
                                            {"Range", &DREnemy::m_Range},
                                            {"IsMultiAttack", &DREnemy::m_IsMultiAttack},
                                            {"Speed", &DREnemy::m_Speed},
                                            {"AddEnergy", &DREnemy::m_AddEnergy}});
    return schema;
}

}  // namespace Marova
