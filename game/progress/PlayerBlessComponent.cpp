/*
 * Keeps a list of hex row ids with the seconds each blessing has left. An unlock event is turned
 * into a hex row, a draw decides whether it is blessed, and the list then drives the reward boxes
 * and the countdown. Update takes one second off per step and copies the list to the setting every
 * tenth frame; adding and removing only change memory. initHexBless has to run first, since it
 * both restores the list and subscribes to the event. Removal, whether by claim or by expiry, goes
 * through removeHexBless, so listeners hear of both.
 */
#include "game/progress/PlayerBlessComponent.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/random/Random.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/WorldRows.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/HexSummary.h"

namespace Marova {

void PlayerBlessComponent::initHexBless() {
    hexBlessData.clear();
    hexMatParams.clear();
    reported_.clear();
    if (GameEntry::Setting) {
        auto read = [this](const engine::json::Value& doc) {
            if (!doc.IsObject()) return false;
            for (const auto& m : doc.GetObject()) {
                std::int32_t id = 0;
                const char* name = m.name.GetString();
                const char* end = name + m.name.GetStringLength();
                // The whole name has to be a number: "1203" is taken, while "1203a" stops before
                // the end and rejects the document.
                auto [p, ec] = std::from_chars(name, end, id);
                if (ec != std::errc() || p != end || !m.value.IsNumber()) return false;
                hexBlessData.emplace_back(id, SavedValue::ToInt32(m.value));
            }
            return true;
        };
        // The reader appends as it goes, so a document that fails halfway leaves entries behind;
        // clearing drops them.
        if (SavedValue::Load(*GameEntry::Setting, Constant::Setting::PlayerHexBless, read) ==
            SavedValue::LoadResult::Unreadable)
            hexBlessData.clear();
    }
    // The flag keeps a second initHexBless from subscribing the handler twice, which would draw
    // twice for one unlocked tile.
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &PlayerBlessComponent::OnUnlockHexItem);
        subscribed_ = true;
    }
}

void PlayerBlessComponent::OnDestroy() {
    if (subscribed_ && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &PlayerBlessComponent::OnUnlockHexItem);
    subscribed_ = false;
}

// Ends quietly at the first thing that does not fit: no summary, an odd guid, no matching row or a
// failed draw.
void PlayerBlessComponent::OnUnlockHexItem(void*, const UnlockHexEventArgs& e) {
    if (!e.hexSummary) return;
    const std::string& guid = e.hexSummary->guid;
    const size_t underscore = guid.find('_');
    // Exactly one underscore is accepted: "3_17" yields 17, while "17" and "3_1_7" are ignored.
    if (underscore == std::string::npos || guid.find('_', underscore + 1) != std::string::npos) return;
    std::string_view sn = detail::TrimBlanks(std::string_view(guid).substr(underscore + 1));
    std::int32_t hexSn = 0;
    auto [p, ec] = std::from_chars(sn.data(), sn.data() + sn.size(), hexSn);
    if (ec != std::errc() || p != sn.data() + sn.size()) return;
    auto* table = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DRHex>() : nullptr;
    const std::int32_t mapId = e.hexSummary->mapId;
    // The number after the underscore is matched together with the map id, which is compared with
    // the row's city id; the blessing is then stored under the row's own id.
    const DRHex* row =
        table ? table->GetDataRow([&](const DRHex& h) { return h.CityId() == mapId && h.HexSn() == hexSn; }) : nullptr;
    if (!row) return;
    const int r = draw ? draw() : framework::Random::Range(0, 100);
    if (r > row->BlessPro()) return;
    addHexBless(row->Id(), row->BlessTime());
    if (GameEntry::Event) GameEntry::Event->Fire(this, PlayerActionEventArgs::Create(EnumActionType::HexBless));
    // The box form opens from here once the forms exist.
}

// A tile that is already blessed keeps its time: with 40 seconds left, adding 300 returns false
// and leaves 40.
bool PlayerBlessComponent::addHexBless(std::int32_t id, std::int32_t blessTime) {
    if (std::any_of(hexBlessData.begin(), hexBlessData.end(), [id](const auto& b) { return b.first == id; }))
        return false;
    hexBlessData.emplace_back(id, blessTime);
    return true;
}

// The entry is erased before the event fires, so a handler that reads the list no longer finds it.
// A claim fires GetHexBless and an expiry fires HexBless, the same action a new blessing fires. A
// second call for the same id returns false without an event.
bool PlayerBlessComponent::removeHexBless(std::int32_t id, bool get) {
    auto it = std::find_if(hexBlessData.begin(), hexBlessData.end(), [id](const auto& b) { return b.first == id; });
    if (it == hexBlessData.end()) return false;
    hexBlessData.erase(it);
    if (GameEntry::Event)
        GameEntry::Event->Fire(this, PlayerActionEventArgs::Create(get ? EnumActionType::GetHexBless
                                                                       : EnumActionType::HexBless));
    return true;
}

std::int32_t PlayerBlessComponent::GetSecondsLeft(std::int32_t id) const {
    for (const auto& [hex, left] : hexBlessData)
        if (hex == id) return left;
    return -1;
}

const DRHex* PlayerBlessComponent::HexRow(std::int32_t id) {
    auto* table = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DRHex>() : nullptr;
    if (const DRHex* row = table ? table->GetDataRow(id) : nullptr) return row;
    // Update asks for the row at every step, so the id is remembered to keep the log from filling.
    // initHexBless empties this memory, and a reload can report the id again.
    if (std::find(reported_.begin(), reported_.end(), id) == reported_.end()) {
        reported_.push_back(id);
        engine::Log::Error("Player.HexBless: Hex row " + std::to_string(id) +
                           " does not exist; the blessing stays saved but is not counted down or shown");
    }
    return nullptr;
}

// Rebuilds the boxes from the current list at each call. The returned reference is to a member, so
// the next call destroys the boxes and callbacks handed out before.
const std::vector<MultiADMaterialParams>& PlayerBlessComponent::getHexMultiADMaterials() {
    hexMatParams.clear();
    for (const auto& [id, left] : hexBlessData) {
        const DRHex* row = HexRow(id);
        if (!row) continue;
        MultiADMaterialParams box;
        box.limitTime = float(left);
        box.rewardType = Constant::Format(Constant::RewardADType::ADHexUnlockBless, std::to_string(id));
        box.materials = splitNeedMat(row->BlessMaterial());
        // id refers to an element of hexBlessData, which may be moved or erased before the box is
        // claimed, so the callback takes its own copy. It also holds this and must not outlive the
        // component.
        const std::int32_t hex = id;
        box.callback = [this, hex](bool) { removeHexBless(hex, true); };
        box.OriPrice = row->BlessPrice();
        hexMatParams.push_back(std::move(box));
    }
    // The box that expires soonest comes first.
    std::sort(hexMatParams.begin(), hexMatParams.end(),
              [](const MultiADMaterialParams& a, const MultiADMaterialParams& b) { return a.limitTime < b.limitTime; });
    return hexMatParams;
}

void PlayerBlessComponent::Update() {
    // The check comes before the frame time is added: with frames of 0.25 seconds, four frames
    // bring dt to 1 and the fifth takes the step.
    if (dt >= 1) {
        keysScratch_.clear();
        // removeHexBless erases from hexBlessData and fires an event whose handlers may change it
        // too, so the loop walks a copy of the ids. Looping over the list itself would leave its
        // iterators invalid.
        for (const auto& b : hexBlessData) keysScratch_.push_back(b.first);
        for (std::int32_t id : keysScratch_) {
            if (!HexRow(id)) continue;
            auto it = std::find_if(hexBlessData.begin(), hexBlessData.end(), [id](const auto& b) { return b.first == id; });
            // A handler called for an earlier id may already have removed this one.
            if (it == hexBlessData.end()) continue;
            // An entry at 2 drops to 1 and stays; an entry at 1 drops to 0 and is removed in the
            // same step.
            if (--it->second <= 0) removeHexBless(id, false);
        }
        dt = 0;
    }
    dt += engine::Time::DeltaTime();
    if (engine::Time::FrameCount() % 10 == 0) Save();
}

void PlayerBlessComponent::Save() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    // The longest 32-bit id, "-2147483648", takes 11 characters, so 16 are enough. to_chars writes
    // no terminating zero, which is why the key is passed with its length.
    char key[16];
    for (const auto& [id, left] : hexBlessData) {
        auto [end, ec] = std::to_chars(key, key + sizeof key, id);
        w.Key(key, rapidjson::SizeType(end - key));
        w.Int(left);
    }
    w.EndObject();
    // Written every 10th frame: skip the copy when nothing changed.
    const framework::SettingValue* saved = GameEntry::Setting->Find(Constant::Setting::PlayerHexBless);
    if (saved && saved->type == framework::SettingType::Object && saved->s == writer_.View()) return;
    GameEntry::Setting->SetObject(Constant::Setting::PlayerHexBless, std::string(writer_.View()));
}

}  // namespace Marova
