/*
 * Tracks one running exchange per material: the total ordered, the amount still to come and the
 * time of the last delivery. Nothing ticks here; what is ready is worked out on request from the
 * time passed since lastExTime and the seconds one unit takes. That rate comes from the producing
 * city, its Produce level and a temporary doubling. getDeliverable only reports an amount, and
 * decExchange has to be called to book it and restart the clock. Changes are written to the
 * setting at once, but only decExchange also flushes the store.
 */
#include "game/progress/PlayerExchange.h"

#include <algorithm>
#include <cmath>

#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

namespace {
std::int64_t Now() { return UtilsUtility::getUnixTime(); }
}  // namespace

void PlayerExchange::initExchange() {
    toExchange.clear();
    if (!GameEntry::Setting) return;
    auto read = [this](const engine::json::Value& doc) {
        if (!doc.IsObject()) return false;
        for (const auto& m : doc.GetObject()) {
            const auto& v = m.value;
            const auto* id = engine::json::Member(v, "materId");
            // Only the material is required. The other numbers are optional and keep the defaults
            // of ExchangeItem when absent.
            if (!id) return false;
            ExchangeItem item;
            item.materId = static_cast<EnumMaterial>(SavedValue::ToInt32(*id));
            if (const auto* x = engine::json::Member(v, "total")) item.total = SavedValue::ToInt32(*x);
            if (const auto* x = engine::json::Member(v, "to")) item.to = SavedValue::ToInt32(*x);
            if (const auto* x = engine::json::Member(v, "lastExTime")) item.lastExTime = SavedValue::ToInt32(*x);
            if (const auto* x = engine::json::Member(v, "quickLastTime")) item.quickLastTime = SavedValue::ToInt32(*x);
            // A material listed twice keeps the later entry, so lookups by material stay
            // unambiguous.
            if (ExchangeItem* known = getExchange(item.materId))
                *known = item;
            else
                toExchange.push_back(item);
        }
        return true;
    };
    if (SavedValue::Load(*GameEntry::Setting, Constant::Setting::PlayerExchange, read) ==
        SavedValue::LoadResult::Unreadable)
        toExchange.clear();
}

const ExchangeItem* PlayerExchange::Find(EnumMaterial materid) const {
    for (const ExchangeItem& e : toExchange)
        if (e.materId == materid) return &e;
    return nullptr;
}

// The pointer leads into toExchange and is good only until an exchange is added or removed.
ExchangeItem* PlayerExchange::getExchange(EnumMaterial materid) {
    return const_cast<ExchangeItem*>(Find(materid));
}

// Adding to a running exchange raises both numbers and leaves the clock alone: total 10 with 4 to
// come, plus 5, becomes 15 with 9 to come, and the unit in progress keeps its time. A new one
// starts its clock now with no doubling.
bool PlayerExchange::addExchange(EnumMaterial materid, std::int32_t total) {
    if (ExchangeItem* item = getExchange(materid)) {
        item->total = SavedValue::SaturatingAdd(item->total, total);
        item->to = SavedValue::SaturatingAdd(item->to, total);
    } else {
        toExchange.push_back({materid, total, total, SavedValue::ClampInt32(Now()), 0});
    }
    Save();
    return true;
}

bool PlayerExchange::decExchange(EnumMaterial materid, std::int32_t num) {
    ExchangeItem* item = getExchange(materid);
    if (!item) return false;
    // num is widened before the minus sign, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    item->to = SavedValue::SaturatingAdd(item->to, -std::int64_t(num));
    item->lastExTime = SavedValue::ClampInt32(Now());
    // With 9 to come, delivering 4 leaves 5, while delivering 9 leaves 0 and ends the exchange.
    // After the erase, item no longer points to this exchange and must not be used.
    if (item->to <= 0)
        std::erase_if(toExchange, [materid](const ExchangeItem& e) { return e.materId == materid; });
    Save();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    return true;
}

// time is the moment the doubling ends, not its length, because quickSpeed compares it with the
// current time.
bool PlayerExchange::setQuickTime(EnumMaterial materid, std::int32_t time) {
    ExchangeItem* item = getExchange(materid);
    if (!item) return false;
    item->quickLastTime = time;
    Save();
    return true;
}

int PlayerExchange::quickSpeed(EnumMaterial materid) const {
    const ExchangeItem* item = Find(materid);
    return item && Now() < item->quickLastTime ? 2 : 1;
}

// Seconds per unit: the city's base time less its Produce value, divided by the speed. A base of
// 60 with a Produce value of 10 gives 50, or 25 while doubled. 0 means that no city makes the
// material, and a Produce value at or above the base gives 0 or less, so callers test for that
// before dividing.
float PlayerExchange::getPerMatSec(EnumMaterial materid) const {
    if (!GameEntry::DataTable) return 0;
    auto* cities = GameEntry::DataTable->GetDataTable<DRCity>();
    const int product = static_cast<int>(materid);
    const DRCity* city = cities ? cities->GetDataRow([&](const DRCity& c) { return c.ExchangeMatID() == product; })
                                : nullptr;
    if (!city) return 0;
    float produce = GameEntry::PlayerCity
                        ? GameEntry::PlayerCity->getCityPropValue(static_cast<EnumCity>(city->Id()), EnumCityProp::Produce)
                        : 0.f;
    return (city->ExchangeProduce() - produce) / float(quickSpeed(materid));
}

// Progress towards the first unit since the last delivery: 20 seconds of 25 give 0.8. It stays at
// 1 once a unit is ready, and at 0 if the clock was set back.
float PlayerExchange::exchangePro(EnumMaterial materid) const {
    const ExchangeItem* item = Find(materid);
    if (!item) return 0;
    float s = getPerMatSec(materid);
    if (s <= 0) return 0;
    return std::clamp(float(Now() - item->lastExTime) / s, 0.f, 1.f);
}

std::int32_t PlayerExchange::getDeliverable(EnumMaterial materid) const {
    const ExchangeItem* item = Find(materid);
    if (!item || item->to <= 0) return 0;
    float s = getPerMatSec(materid);
    // Without a usable rate the whole rest is ready at once, whereas exchangePro shows 0 in that
    // case.
    if (s <= 0) return item->to;
    const std::int64_t elapsed = Now() - item->lastExTime;
    if (elapsed <= 0) return 0;
    // Whole units only: 130 seconds at 25 each make 5.2, so 5 are ready, or 3 if only 3 are still
    // to come.
    double units = std::trunc(double(elapsed) / s);
    // The comparison is made in double, before the cast, because after a long absence the count
    // may not fit into 32 bits.
    return units >= item->to ? item->to : static_cast<std::int32_t>(units);
}

// Rewrites the full list. The member names have to match those initExchange looks up; the outer
// key is not read back.
void PlayerExchange::Save() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    for (const ExchangeItem& e : toExchange) {
        const std::string key = EnumToString(e.materId);
        w.Key(key.data(), rapidjson::SizeType(key.size()));
        w.StartObject();
        w.Key("materId");
        w.Int(static_cast<int>(e.materId));
        w.Key("total");
        w.Int(e.total);
        w.Key("to");
        w.Int(e.to);
        w.Key("lastExTime");
        w.Int(e.lastExTime);
        w.Key("quickLastTime");
        w.Int(e.quickLastTime);
        w.EndObject();
    }
    w.EndObject();
    GameEntry::Setting->SetObject(Constant::Setting::PlayerExchange, std::string(writer_.View()));
}

}  // namespace Marova
