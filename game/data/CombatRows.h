/*
 * Holds parsed rows as plain members behind read-only getters. The DataRow base parses a whole row
 * first and assigns the members only when every column was good, so a failed parse leaves them as
 * they were. It reaches the private members through pointers that each class hands out in its
 * Schema(), which is why Schema() has to be a member of the class. The Id lives in the base.
 */
#pragma once
// Rows of the combat and fishing tables: monster kinds, the fishing game's fish, and the enemy
// format kept without a loaded table.
#include <cstdint>
#include <string>

#include "game/data/DataRow.h"

namespace Marova {

// A member's C++ type decides how its column is read in both forms, so changing one here also
// changes the file format that is expected. A new member stays at its default until it is also
// listed in Schema().
class DRMonster : public DataRow<DRMonster> {
public:
    // The schema is given the same name as a separate literal, so a rename has to touch both
    // places.
    static constexpr std::string_view TableName = "Monster";
    static const RowSchema<DRMonster>& Schema();

    // String getters return references into the row; they are valid only while the row lives and
    // change if it is parsed again.
    const std::string& Name() const { return m_Name; }
    const std::string& Enum() const { return m_Enum; }
    std::int32_t EntityId() const { return m_EntityId; }
    const std::string& Kind() const { return m_Kind; }
    std::int32_t IsBoss() const { return m_IsBoss; }
    std::int32_t Renewable() const { return m_Renewable; }
    std::int32_t RenewInterval() const { return m_RenewInterval; }
    const std::string& DropMaterial() const { return m_DropMaterial; }
    float Attack() const { return m_Attack; }
    float Defend() const { return m_Defend; }
    float AttackRange() const { return m_AttackRange; }
    float AttackSpeed() const { return m_AttackSpeed; }
    float GuardRange() const { return m_GuardRange; }
    float FollowRange() const { return m_FollowRange; }
    float MoveSpeed() const { return m_MoveSpeed; }
    float Hp() const { return m_Hp; }
    std::int32_t AttackType() const { return m_AttackType; }

private:
    std::string m_Name;
    std::string m_Enum;
    std::int32_t m_EntityId = 0;
    std::string m_Kind;
    // An integer column, so the text must be a number; "True" would be rejected here, unlike in a
    // bool column.
    std::int32_t m_IsBoss = 0;
    std::int32_t m_Renewable = 0;
    std::int32_t m_RenewInterval = 0;
    std::string m_DropMaterial;
    float m_Attack = 0;
    float m_Defend = 0;
    float m_AttackRange = 0;
    float m_AttackSpeed = 0;
    float m_GuardRange = 0;
    float m_FollowRange = 0;
    float m_MoveSpeed = 0;
    float m_Hp = 0;
    std::int32_t m_AttackType = 0;
};

// Speed and Deep are strings although their names suggest numbers: the parser keeps their text as
// it stands and does not check that it is numeric, so whoever reads them has to interpret it.
class DRFishGame : public DataRow<DRFishGame> {
public:
    static constexpr std::string_view TableName = "FishGame";
    static const RowSchema<DRFishGame>& Schema();

    std::int32_t CityId() const { return m_CityId; }
    std::int32_t EntityId() const { return m_EntityId; }
    const std::string& Number() const { return m_Number; }
    std::int32_t DropGift() const { return m_DropGift; }
    const std::string& GiftMaterial() const { return m_GiftMaterial; }
    const std::string& Speed() const { return m_Speed; }
    const std::string& Deep() const { return m_Deep; }
    std::int32_t Flush() const { return m_Flush; }
    std::int32_t Rotation() const { return m_Rotation; }

private:
    std::int32_t m_CityId = 0;
    std::int32_t m_EntityId = 0;
    std::string m_Number;
    std::int32_t m_DropGift = 0;
    std::string m_GiftMaterial;
    std::string m_Speed;
    std::string m_Deep;
    std::int32_t m_Flush = 0;
    std::int32_t m_Rotation = 0;
};

// Uses all four column types.
class DREnemy : public DataRow<DREnemy> {
public:
    static constexpr std::string_view TableName = "Enemy";
    static const RowSchema<DREnemy>& Schema();

    const std::string& NameId() const { return m_NameId; }
    std::int32_t EntityId() const { return m_EntityId; }
    const std::string& Type() const { return m_Type; }
    float MaxHP() const { return m_MaxHP; }
    std::int32_t Damage() const { return m_Damage; }
    float TowerDamage() const { return m_TowerDamage; }
    std::int32_t ProjectileEntityId() const { return m_ProjectileEntityId; }
    const std::string& ProjectileType() const { return m_ProjectileType; }
    std::int32_t ProjectileData() const { return m_ProjectileData; }
    float FireRate() const { return m_FireRate; }
    float Range() const { return m_Range; }
    bool IsMultiAttack() const { return m_IsMultiAttack; }
    float Speed() const { return m_Speed; }
    float AddEnergy() const { return m_AddEnergy; }

private:
    std::string m_NameId;
    std::int32_t m_EntityId = 0;
    std::string m_Type;
    float m_MaxHP = 0;
    // Whole numbers only, whereas TowerDamage beside it is a float column.
    std::int32_t m_Damage = 0;
    float m_TowerDamage = 0;
    std::int32_t m_ProjectileEntityId = 0;
    std::string m_ProjectileType;
    std::int32_t m_ProjectileData = 0;
    float m_FireRate = 0;
    float m_Range = 0;
    // A real bool column: text is parsed as True or False, and the binary form stores one byte.
    bool m_IsMultiAttack = false;
    float m_Speed = 0;
    float m_AddEnergy = 0;
};

}  // namespace Marova
