/*
 * Takes payment in small steps for something the hero stands on. ReadHexRow fills the conditions
 * and the video offer from a table row or the map; UnlockHexOnce then walks the conditions, asks
 * GetPerCost what was really taken and writes it into the caller's progress map. A condition that
 * gets nothing raises the arrow, the tip and the video offer, while a paid one sends a chip.
 * m_preArrowMatId, m_tipTs and adformId carry over between steps and keep those hints from
 * repeating at once. CheckInScreen runs on its own timer and sets the bar's ratio.
 */
#include "game/world/EntityUnlockable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/uiform/UIManager.h"
#include "framework/datatable/DataTableManager.h"
#include "game/actions/ADMaterialParams.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "game/world/EntityExtension.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

MapHexItemPtr EntityUnlockable::RecordOf(const HexItemEntityData& data) {
    if (data.mapHexItem) return data.mapHexItem;
    auto record = std::make_shared<MapHexItem>();
    // The fresh record is not stored back into data, so a second call for the same data makes
    // another one; the caller has to keep the pointer.
    record->MapGuid = data.rawHexItemInfo.Guid;
    return record;
}

bool EntityUnlockable::WaitsForPrerequisites(const HexItemInfo& info, const MapHexItem& record) {
    const auto& pre = info.preunlockHexIds;
    // NotePrerequisite adds just listed guids and none twice, so equal counts are read as all
    // noted and the map is not asked. With fewer noted, the listed guids are looked up, and a
    // missing MapHexData counts as locked.
    if (pre.empty() || pre.size() == record.unlockedPreHex.size()) return false;
    for (const std::string& guid : pre)
        if (!GameEntry::MapHexData || !GameEntry::MapHexData->CheckHexItemUnlockedOrNot(guid)) return true;
    return false;
}

bool EntityUnlockable::NotePrerequisite(const HexItemInfo& info, MapHexItem& record, const std::string& guid) {
    const auto& pre = info.preunlockHexIds;
    auto& seen = record.unlockedPreHex;
    if (std::find(pre.begin(), pre.end(), guid) == pre.end() || std::find(seen.begin(), seen.end(), guid) != seen.end())
        return false;
    seen.push_back(guid);
    return true;
}

void EntityUnlockable::ReadHexRow(const HexItemInfo& info, const DRHex* row) {
    m_conditions = info.conditions;
    if (row) {
        std::string error;
        if (!ParseCondition(row->UnLockCost(), m_conditions, error)) {
            engine::Log::Error("Hex row " + std::to_string(row->Id()) + " UnLockCost: " + error);
            // ParseCondition empties its output on failure, so the map's cost has to be put back;
            // UnlockHexOnce reports an empty list as fully paid.
            m_conditions = info.conditions;
        }
    }
    ReadADRewards(row);
}

void EntityUnlockable::ReadADRewards(const DRHex* row) {
    // Cleared before the row is looked at, so an entity used again does not keep the offer of its
    // previous row.
    m_adRewards.reset();
    ad_cd = 10;
    if (!row) return;
    std::string error;
    std::vector<CommonItem<EnumMaterial>> rewards;
    if (ParseCommon(row->ADMaterial(), rewards, error)) {
        // A list that parses, even to no entries, engages the optional, and ShowHexAD then falls
        // back to its share of the cost. An unset optional means no offer at all.
        m_adRewards.emplace();
        for (const auto& r : rewards) m_adRewards->emplace_back(r.id, r.number);
    } else {
        engine::Log::Error("Hex row " + std::to_string(row->Id()) + " ADMaterial: " + error);
    }
    ad_cd = row->ADMaterialCD();
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// The copy into a string gives strtoll its terminating zero. Text left over after the digits, as
// in "12x", fails, and a number too large even for 64 bits comes back clamped and is then refused
// by the 32-bit range check.
bool ParseInt(std::string_view s, std::int32_t& out) {
    if (s.empty()) return false;
    std::string text(s);
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

bool EntityUnlockable::ParseCondition(std::string_view value, std::vector<UnlockCondition>& out, std::string& error) {
    out.clear();
    value = Trim(value);
    // Blank text is a valid cost of nothing: the result is true with no conditions.
    if (value.empty()) return true;
    size_t start = 0;
    // The <= lets a trailing semicolon yield one last empty piece: in "Coral,200;" start becomes
    // 10, the text's length, and the piece without a comma fails the whole text.
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        std::string_view piece = value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t comma = piece.find(',');
        UnlockCondition c;
        std::string_view mat = Trim(piece.substr(0, comma));
        std::int32_t number = 0;
        // The comma test has to come first: npos + 1 wraps to 0, and a piece "200" would be read
        // as its own amount.
        bool ok = comma != std::string_view::npos && ParseInt(Trim(piece.substr(comma + 1)), number);
        if (ok && !TryParseEnum(mat, c.matId)) {
            std::int32_t raw = 0;
            ok = ParseInt(mat, raw);
            c.matId = static_cast<EnumMaterial>(raw);
        }
        if (!ok) {
            error = "cost piece \"" + std::string(piece) + "\": expected <material>,<amount>";
            out.clear();
            return false;
        }
        c.unlockNumber = number;
        out.push_back(c);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::int32_t EntityUnlockable::StepShare(float ratio, std::int32_t unlockNumber) {
    const float product = ratio * static_cast<float>(unlockNumber);
    // 0.025f x 200 is 5.0000001 in binary; read as 7 digits it is 5, so the share is 5, not 6.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(product));
    // Rounding up gives a positive cost at least one unit per step: 0.025 of 30 is 0.75, paid as
    // 1. A share of 0 would look like a missing material to UnlockHexOnce.
    return static_cast<std::int32_t>(std::ceil(std::strtod(text, nullptr)));
}

void EntityUnlockable::OnInit(framework::UserData* userData) {
    EntityTriggerable::OnInit(userData);
    // AdjustHint and ReachCoverRim work on this transform and do nothing when no trigger was
    // found.
    if (Trigger* t = trigger.Get()) unlockEntry = t->GetTransform();
}

void EntityUnlockable::OnShow(framework::UserData* userData) {
    EntityTriggerable::OnShow(userData);
    // Read at the show, so the video offer is anchored where the entry stood then; moving the
    // entry afterwards does not change it.
    if (Trigger* t = trigger.Get()) adPos = t->GetTransform()->Position();
}

// The conditions are paid side by side, one share apiece per call. With a cost of 200 and 198
// paid, the share of 5 is cut to the remaining 2, 200 is stored and the same call can already
// return true.
bool EntityUnlockable::UnlockHexOnce(OrderedMap<std::int32_t>& progressDict,
                                     const std::vector<UnlockCondition>& conditions) {
    bool complete = true;
    bool paidSome = false;
    for (const UnlockCondition& condition : conditions) {
        const std::string key = MapHexDataComponent::GetHexMatKey(condition.matId);
        // The zero entry guarantees that Find below returns a pointer, and it puts unpaid
        // materials into the cached copy too.
        if (!progressDict.contains(key)) progressDict.Set(key, 0);
        const std::int32_t have = *progressDict.Find(key);
        if (have < condition.unlockNumber) {
            const std::int32_t paid = GetPerCost(condition, condition.unlockNumber - have);
            if (paid <= 0) {
                // Once per stay: the arrow points at a source of what is missing.
                if (m_preArrowMatId == EnumMaterial::None) {
                    m_preArrowMatId = condition.matId;
                    if (GameEntry::Event) GameEntry::Event->Fire(this, ShowArrowEventArgs::CreateForMat(condition.matId));
                }
                ShowTip();
                ShowHexAD(condition);
            } else {
                showChip(condition.matId);
                paidSome = true;
            }
            // The clamp keeps progress from falling should an override of GetPerCost return a
            // negative amount.
            progressDict.Set(key, have + std::max(paid, 0));
            if (have + paid < condition.unlockNumber) complete = false;
        } else if (m_preArrowMatId == condition.matId) {
            // The arrow's material is fully paid, so the slot is freed and another missing
            // material may raise an arrow, even later in this same pass.
            m_preArrowMatId = EnumMaterial::None;
        }
    }
    // One sound per step, however many materials were paid in it.
    if (paidSome) SoundExtension::PlayEffect("Unlocking");
    cacheProgress = progressDict;
    return complete;
}

std::int32_t EntityUnlockable::GetPerCost(const UnlockCondition& condition, std::int32_t remain) {
    // For a cost of 200 the share is 5: with 150 left the step asks for 5, with 2 left it asks for
    // 2.
    const std::int32_t want = std::min(remain, StepShare(m_perCostRatio, condition.unlockNumber));
    if (PlayerActionComponent* action = GameEntry::PlayerAction) return action->consumeMaterial(condition.matId, want);
    // Worlds with the stores but without the dispatcher pay straight from the bag.
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    if (!bag || want <= 0) return 0;
    std::int32_t taken = std::min(want, bag->getMaterialItemNumber(condition.matId));
    // A refused withdrawal counts as nothing paid, so progress does not grow for material that
    // stayed in the bag.
    if (taken <= 0 || !bag->decMaterial(condition.matId, taken)) return 0;
    // Taking from the bag directly bypasses the dispatcher, so the change has to be announced
    // here.
    if (GameEntry::Event) GameEntry::Event->Fire(this, PlayerMatChangeEventArgs::Create());
    return taken;
}

std::map<EnumMaterial, MaterialItem> EntityUnlockable::GetUIInfo(const OrderedMap<std::int32_t>& progressDict,
                                                                 const std::vector<UnlockCondition>& conditions) {
    std::map<EnumMaterial, MaterialItem> info;
    GetUIInfo(progressDict, conditions, info);
    return info;
}

void EntityUnlockable::GetUIInfo(const OrderedMap<std::int32_t>& progressDict,
                                 const std::vector<UnlockCondition>& conditions,
                                 std::map<EnumMaterial, MaterialItem>& out) {
    // Materials no longer among the conditions are erased, since the map may come from an earlier
    // call; the others stay and are overwritten below.
    for (auto it = out.begin(); it != out.end();) {
        const bool kept = std::any_of(conditions.begin(), conditions.end(),
                                      [&](const UnlockCondition& c) { return c.matId == it->first; });
        it = kept ? std::next(it) : out.erase(it);
    }
    for (const UnlockCondition& c : conditions) {
        const std::int32_t* paid = progressDict.Find(MapHexDataComponent::GetHexMatKey(c.matId));
        // Two conditions on one material share this entry, and the later one's total stands.
        MaterialItem& item = out[c.matId];
        item.id = c.matId;
        item.number = paid ? *paid : 0;
        item.tip = "/" + UtilsUtility::formatNumber(c.unlockNumber);
    }
}

void EntityUnlockable::showChip(EnumMaterial matTypeId) {
    auto* particles = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DREntityParticle>() : nullptr;
    const DREntityParticle* row = particles ? particles->GetDataRow([matTypeId](const DREntityParticle& p) {
        return p.EntityId() == static_cast<int>(matTypeId) && p.ParticleType() == UnLockChipParticle &&
               p.EntityIDType() == ChipOfMaterial;
    })
                                            : nullptr;
    // Without a particle row for the material there is no chip; the payment itself does not depend
    // on it.
    if (!row) return;
    framework::Entity* hero = EntityExtension::GetPlayerEntity();
    if (!hero) return;
    auto chip = std::make_shared<CoralChipEntityData>(EntityExtension::GenerateSerialId(), row->ParticleId(),
                                                      EnumCoralChipShowType::unlock);
    chip->Position = hero->GetTransform()->Position();
    chip->Rotation = hero->GetTransform()->Rotation();
    const engine::Vector3 at = GetTransform()->Position();
    chip->TargetPosition = at;
    // The offset is the unit direction from the world origin out to this entity. At the origin
    // normalize would divide by zero, so plain up is used there.
    chip->Offset = glm::length(at) > 0 ? glm::normalize(at) : engine::Vector3(0, 1, 0);
    EntityExtension::ShowEntityIfKnown(ChipLogic, std::move(chip));
}

void EntityUnlockable::ShowHexAD(const UnlockCondition& condition) {
    framework::UIManager* ui = GameEntry::UI;
    PlayerActionComponent* action = GameEntry::PlayerAction;
    if (!ui || !action) return;
    // adformId can outlive its form, so a set id does not block by itself: the form must be open
    // or still loading.
    if (adformId >= 0 && (ui->HasUIForm(adformId) || ui->IsLoadingUIForm(adformId))) return;
    if (!action->IsMarovaADAready(EnumADType::AD_Supply, EnumSupply::Hex)) return;
    if (!m_adRewards) return;
    // The fallback amount is cut to a whole number: a cost of 55 gives 16.5, offered as 16. A
    // reward listed for the same material replaces it.
    std::int32_t amount = static_cast<std::int32_t>(static_cast<float>(condition.unlockNumber) * 0.3f);
    for (const MaterialItem& reward : *m_adRewards)
        if (reward.id == condition.matId) {
            amount = reward.number;
            break;
        }
    // The cooldown is the one in force when the offer was made, whatever the entity holds later.
    const float cd = static_cast<float>(ad_cd);
    // The callback holds no pointer to this entity, so it may run after the entity is gone, and it
    // looks the dispatcher up again when the video ends.
    auto params = ADMaterialParams::getIns(
        adPos, condition.matId, amount,
        [cd](bool rewarded) {
            if (!rewarded) return;
            if (PlayerActionComponent* a = GameEntry::PlayerAction) a->SetADCD(cd, EnumADType::AD_Supply, EnumSupply::Hex);
        },
        Constant::Format(Constant::RewardADType::ADHexUnlockNoEnough, EnumToString(condition.matId)), false, 0);
    // When no form opens the id becomes -1, so a later step can try again.
    adformId = UIExtension::OpenUIForm(ui, EnumUIForm::UIADMaterial, std::move(params)).value_or(-1);
}

void EntityUnlockable::HideHexAd() {
    framework::UIManager* ui = GameEntry::UI;
    if (adformId >= 0 && ui && (ui->HasUIForm(adformId) || ui->IsLoadingUIForm(adformId))) ui->CloseUIForm(adformId);
    adformId = -1;
}

void EntityUnlockable::CheckInScreen(float es) {
    m_checkTS += es;
    if (m_checkTS <= 0.2f) return;
    // Setting the timer to zero drops the surplus, so the gap between updates is a little over 0.2
    // s, depending on the frame length.
    m_checkTS = 0;
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* hero = em ? em->GetEntity(999) : nullptr;
    if (!hero) {
        ui_ratio = 0.05f;
    } else {
        const float d = glm::distance(GetTransform()->Position(), hero->GetTransform()->Position());
        // Full size up to 30 units, then 0.01 less per unit: at 50 units the ratio is 0.8, and
        // from 80 units on it stays at 0.5.
        ui_ratio = std::max(0.5f, 1 - 0.01f * std::max(0.f, d - 30));
    }
    UpdateUI();
}

void EntityUnlockable::AdjustHint() {
    engine::Transform* entry = unlockEntry.Get();
    if (!entry) return;
    const engine::Vector3 at = entry->Position();
    engine::RaycastHit hit;
    // The ray starts a tenth farther from the world origin than the entry and runs inward, so an
    // entry slightly below the surface still meets it from outside. Without a hit the entry stays
    // as it is.
    if (!engine::Physics::Raycast(at * 1.1f, -at, hit, 150, engine::LayerMask::GetMask({"Terrain"}), true)) return;
    // The turn from the entry's up to the surface normal is applied on top of its present
    // rotation, so its heading is carried over instead of being reset.
    entry->SetPositionAndRotation(hit.point, engine::math::FromToRotation(entry->Up(), hit.normal) * entry->Rotation());
}

bool EntityUnlockable::TipDue() {
    // This counts calls, not real time: at 0.1 per call the tip is due after about 40 of them.
    // m_tipTs starts at 4, so the first call is due at once, and two missing materials advance it
    // twice per step.
    m_tipTs += m_interval;
    if (m_tipTs < 4) return false;
    m_tipTs = 0;
    return true;
}

void EntityUnlockable::ShowTip() {
    if (TipDue()) UIExtension::OpenTips(GameEntry::UI, EnumErrorCode::Not_Enough_Materias);
}

void EntityUnlockable::ReachCoverRim(engine::Vector3 tileScale) {
    engine::Transform* entry = unlockEntry.Get();
    auto* capsule = entry ? entry->GetGameObject()->GetComponent<engine::CapsuleCollider>() : nullptr;
    if (!capsule) return;
    // Read once, while the capsule still has the template's size; later it holds an enlarged one.
    // The -1 marks it as not yet read.
    if (entryRadius_ < 0) {
        entryRadius_ = capsule->Radius();
        entryHeight_ = capsule->Height();
    }
    const float radius = std::max({entryRadius_, tileScale.x, tileScale.z});
    capsule->SetRadius(radius);
    // With a template radius of 2 and a tile scale of 5 the radius is 5 and the height at least 2
    // * 5 + 3 = 13. A later small tile gets the template's size back, because both values are
    // worked out from the stored ones.
    capsule->SetHeight(radius > entryRadius_ ? std::max(entryHeight_, 2 * radius + 3) : entryHeight_);
}

}  // namespace Marova
