/*
 * Holds the bag as heap-allocated stacks in first-added order, with a second list of raw pointers
 * to the same stacks for sorted display. Both lists have to change together: a stack enters and
 * leaves them in the same call. AddMaterial and decMaterial stamp the time and rewrite the saved
 * value in the settings store, and Update later sends the store to storage. Table lookups for rank
 * and recipes go through one cache of rows.
 */
#include "game/progress/PlayerMaterial.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/ProgressionRows.h"
#include "game/data/UtilsUtility.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

namespace {
std::int32_t Now() { return SavedValue::ClampInt32(UtilsUtility::getUnixTime()); }

// An unset text is written as null, which ReadBag skips because it is not a string, so unset and
// empty stay different after a reload.
void WriteOptional(framework::json::StringWriter& w, const std::optional<std::string>& s) {
    if (s)
        w.String(s->data(), rapidjson::SizeType(s->size()));
    else
        w.Null();
}
}  // namespace

void PlayerMaterial::initMaterial() {
    materials.clear();
    sortMaterias.clear();
    if (!GameEntry::Setting) return;
    auto read = [this](const engine::json::Value& doc) {
        if (!ReadBag(doc, materials)) return false;
        // The sorted view is filled only after the whole bag has been read, since ReadBag can
        // refuse a document halfway and leave earlier stacks behind for the caller to clear.
        for (const auto& m : materials) sortMaterias.push_back(m.get());
        return true;
    };
    if (SavedValue::Load(*GameEntry::Setting, Constant::Setting::PlayerMaterial, read) ==
        SavedValue::LoadResult::Unreadable) {
        materials.clear();
        sortMaterias.clear();
    }
}

// The pointer stays good while the stack is in the bag, even when the vector grows, because the
// vector moves the owners and not the items.
MaterialItem* PlayerMaterial::FindIn(const Bag& bag, EnumMaterial id) {
    for (const auto& m : bag)
        if (m->id == id) return m.get();
    return nullptr;
}

MaterialItem* PlayerMaterial::Find(EnumMaterial id) const { return FindIn(materials, id); }

// Adds to what the bag already holds and does not empty it first. Only "id" is required; an absent
// number or time keeps the item's default. If an id occurs twice, the later entry overwrites the
// earlier one in its place.
bool PlayerMaterial::ReadBag(const engine::json::Value& doc, Bag& bag) {
    if (!doc.IsObject()) return false;
    for (const auto& m : doc.GetObject()) {
        const auto& v = m.value;
        if (!v.IsObject() || !engine::json::Member(v, "id")) return false;
        auto item = std::make_unique<MaterialItem>();
        item->id = static_cast<EnumMaterial>(SavedValue::ToInt32(*engine::json::Member(v, "id")));
        if (const auto* n = engine::json::Member(v, "number")) item->number = SavedValue::ToInt32(*n);
        if (const auto* t = engine::json::Member(v, "lastAddTime")) item->lastAddTime = SavedValue::ToInt32(*t);
        if (const auto* t = engine::json::Member(v, "tip"); t && t->IsString()) item->tip = t->GetString();
        if (const auto* t = engine::json::Member(v, "numberPre"); t && t->IsString()) item->numberPre = t->GetString();
        // Filed under its own id, whatever the property says.
        if (MaterialItem* known = FindIn(bag, item->id))
            *known = *item;
        else
            bag.push_back(std::move(item));
    }
    return true;
}

void PlayerMaterial::WriteBag(framework::json::StringWriter& w, const Bag& bag) {
    w.StartObject();
    // Written in vector order and appended in document order by ReadBag, so the first-added order
    // survives a save and load.
    for (const auto& m : bag) {
        const std::string key = EnumToString(m->id);
        w.Key(key.data(), rapidjson::SizeType(key.size()));
        w.StartObject();
        w.Key("id");
        w.Int(static_cast<int>(m->id));
        w.Key("number");
        w.Int(m->number);
        w.Key("lastAddTime");
        w.Int(m->lastAddTime);
        w.Key("tip");
        WriteOptional(w, m->tip);
        w.Key("numberPre");
        WriteOptional(w, m->numberPre);
        w.EndObject();
    }
    w.EndObject();
}

const MaterialItem* PlayerMaterial::getMaterialItem(EnumMaterial materialId) const { return Find(materialId); }

bool PlayerMaterial::AddMaterial(EnumMaterial materialId, std::int32_t number) {
    if (MaterialItem* item = Find(materialId)) {
        item->number = SavedValue::SaturatingAdd(item->number, number);
        item->lastAddTime = Now();
    } else {
        auto fresh = std::make_unique<MaterialItem>(materialId, number);
        fresh->lastAddTime = Now();
        // The raw pointer is taken before the move, which empties fresh; the item itself stays at
        // the same address.
        sortMaterias.push_back(fresh.get());
        materials.push_back(std::move(fresh));
    }
    Save();
    return true;
}

// All or nothing: taking 6 from a stack of 5 returns false and changes nothing, while taking 5
// removes the stack, so a later gain starts a new one at the end of the order.
bool PlayerMaterial::decMaterial(EnumMaterial materialId, std::int32_t number) {
    MaterialItem* item = Find(materialId);
    if (!item || item->number < number) return false;
    // Widened before the sign change, because the negative of the lowest int32 does not fit in
    // int32.
    item->number = SavedValue::SaturatingAdd(item->number, -std::int64_t(number));
    item->lastAddTime = Now();
    if (item->number <= 0) {
        // The view drops its pointer before the next line frees the item; item must not be used
        // after that.
        std::erase(sortMaterias, item);
        std::erase_if(materials, [item](const std::unique_ptr<MaterialItem>& m) { return m.get() == item; });
    }
    Save();
    return true;
}

std::int32_t PlayerMaterial::getMaterialItemNumber(EnumMaterial materialId) const {
    const MaterialItem* item = Find(materialId);
    return item ? item->number : 0;
}

// A null answer is cached like a row and is not looked up again, so the tables have to be loaded
// before the first call.
const DRMaterial* PlayerMaterial::getItemById(EnumMaterial materid) {
    const std::int32_t id = static_cast<std::int32_t>(materid);
    if (auto it = m_cache_mater.find(id); it != m_cache_mater.end()) return it->second;
    const DRMaterial* row = nullptr;
    if (GameEntry::DataTable)
        if (auto* table = GameEntry::DataTable->GetDataTable<DRMaterial>()) row = table->GetDataRow(id);
    m_cache_mater.emplace(id, row);
    return row;
}

std::optional<std::pair<EnumMaterial, std::int32_t>> PlayerMaterial::getToExchange(EnumMaterial materid) {
    const DRMaterial* row = getItemById(materid);
    if (!row) return std::nullopt;
    std::string_view cost = detail::TrimBlanks(row->ProduceCost());
    if (cost.empty()) return std::nullopt;
    size_t comma = cost.find(',');
    // Without a comma, substr takes the whole text as the name and the amount stays empty, which
    // from_chars rejects below.
    std::string_view name = detail::TrimBlanks(cost.substr(0, comma));
    std::string_view amount = comma == std::string_view::npos ? std::string_view() : detail::TrimBlanks(cost.substr(comma + 1));
    EnumMaterial source = EnumMaterial::None;
    std::int32_t perUnit = 0;
    // from_chars skips no leading blanks, hence the trimming above, and stops at the first
    // character that is not a digit, hence the later check of end. If A is a material name, "A, 3"
    // gives (A, 3), "A,3x" fails on end, and "A,-2" parses but fails the check for above 0.
    auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), perUnit);
    const std::string where = "Material table row " + std::to_string(row->Id()) + " ProduceCost \"" +
                              std::string(row->ProduceCost()) + "\"";
    if (!TryParseEnum(name, source)) {
        engine::Log::Error(where + ": \"" + std::string(name) + "\" is not a material name");
        return std::nullopt;
    }
    if (ec != std::errc() || end != amount.data() + amount.size()) {
        engine::Log::Error(where + ": expected \"<material>,<units per unit>\"");
        return std::nullopt;
    }
    if (perUnit <= 0) {
        engine::Log::Error(where + ": units per unit must be above 0; no recipe");
        return std::nullopt;
    }
    return std::make_pair(source, perUnit);
}

std::int32_t PlayerMaterial::rank(const MaterialItem& item) {
    const DRMaterial* row = getItemById(item.id);
    return row ? row->BgColor() : 0;
}

// Both sorts reorder the one shared list, so a reference kept from an earlier call changes order
// with the next one. Stacks with equal times come in no fixed order.
const std::vector<MaterialItem*>& PlayerMaterial::materialSort() {
    std::sort(sortMaterias.begin(), sortMaterias.end(),
              [](const MaterialItem* a, const MaterialItem* b) { return a->lastAddTime > b->lastAddTime; });
    return sortMaterias;
}

const std::vector<MaterialItem*>& PlayerMaterial::materialSortByRank() {
    std::sort(sortMaterias.begin(), sortMaterias.end(),
              [this](const MaterialItem* a, const MaterialItem* b) { return rank(*a) > rank(*b); });
    return sortMaterias;
}

void PlayerMaterial::Save() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    WriteBag(writer_.Stream(), materials);
    GameEntry::Setting->SetObject(Constant::Setting::PlayerMaterial, std::string(writer_.View()));
}

// Runs on the frame count and not on a change, so values other components put in the store, such
// as the hero's rank, go out with it.
void PlayerMaterial::Update() {
    if (engine::Time::FrameCount() % FlushEveryFrames == 0 && GameEntry::Setting) GameEntry::Setting->Save();
}

}  // namespace Marova
