#include "game/world/EntityUnlockable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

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
    if (value.empty()) return true;
    size_t start = 0;
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        std::string_view piece = value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t comma = piece.find(',');
        UnlockCondition c;
        std::string_view mat = Trim(piece.substr(0, comma));
        std::int32_t number = 0;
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
    return static_cast<std::int32_t>(std::ceil(std::strtod(text, nullptr)));
}

void EntityUnlockable::OnInit(framework::UserData* userData) {
    EntityTriggerable::OnInit(userData);
    if (Trigger* t = trigger.Get()) unlockEntry = t->GetTransform();
}

bool EntityUnlockable::UnlockHexOnce(OrderedMap<std::int32_t>& progressDict,
                                     const std::vector<UnlockCondition>& conditions) {
    bool complete = true;
    for (const UnlockCondition& condition : conditions) {
        const std::string key = MapHexDataComponent::GetHexMatKey(condition.matId);
        if (!progressDict.contains(key)) progressDict.Set(key, 0);
        const std::int32_t have = *progressDict.Find(key);
        if (have < condition.unlockNumber) {
            const std::int32_t paid = GetPerCost(condition, condition.unlockNumber - have);
            if (paid <= 0) {
                // The guidance arrow comes with the targeting subsystem; the material is noted.
                if (m_preArrowMatId == EnumMaterial::None) m_preArrowMatId = condition.matId;
                ShowTip();
                ShowHexAD(condition);
            } else {
                showChip(condition.matId);
            }
            progressDict.Set(key, have + std::max(paid, 0));
            if (have + paid < condition.unlockNumber) complete = false;
        } else if (m_preArrowMatId == condition.matId) {
            m_preArrowMatId = EnumMaterial::None;
        }
    }
    cacheProgress = progressDict;
    return complete;
}

std::int32_t EntityUnlockable::GetPerCost(const UnlockCondition& condition, std::int32_t remain) {
    std::int32_t want = std::min(remain, StepShare(m_perCostRatio, condition.unlockNumber));
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    if (!bag || want <= 0) return 0;
    std::int32_t taken = std::min(want, bag->getMaterialItemNumber(condition.matId));
    if (taken <= 0 || !bag->decMaterial(condition.matId, taken)) return 0;
    if (GameEntry::Event) GameEntry::Event->Fire(this, PlayerMatChangeEventArgs::Create());
    return taken;
}

void EntityUnlockable::CheckInScreen(float es) {
    m_checkTS += es;
    if (m_checkTS <= 0.2f) return;
    m_checkTS = 0;
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* hero = em ? em->GetEntity(999) : nullptr;
    if (!hero) {
        ui_ratio = 0.05f;
    } else {
        const float d = glm::distance(GetTransform()->Position(), hero->GetTransform()->Position());
        ui_ratio = std::max(0.5f, 1 - 0.01f * std::max(0.f, d - 30));
    }
    UpdateUI();
}

void EntityUnlockable::AdjustHint() {
    engine::Transform* entry = unlockEntry.Get();
    if (!entry) return;
    const engine::Vector3 at = entry->Position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(at * 1.1f, -at, hit, 150, engine::LayerMask::GetMask({"Terrain"}), true)) return;
    entry->SetPositionAndRotation(hit.point, engine::math::FromToRotation(entry->Up(), hit.normal) * entry->Rotation());
}

bool EntityUnlockable::TipDue() {
    m_tipTs += m_interval;
    if (m_tipTs < 4) return false;
    m_tipTs = 0;
    return true;
}

// The tip form comes with the form layer; the rhythm is kept here.
void EntityUnlockable::ShowTip() { TipDue(); }

}  // namespace Marova
