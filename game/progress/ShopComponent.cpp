/*
 * Draws a material for each city from the city table, keeps the result in info and writes it to
 * the settings store as JSON. initShop restores the saved record or rolls a first one, and must
 * run before the others if the saved roll is to survive. After that freshShop rolls again once the
 * time limit has passed or when forced, and getShopInfo forces a roll when no city has a material
 * yet.
 */
#include "game/progress/ShopComponent.h"

#include <vector>

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/random/Random.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/MaterialString.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova {

void ShopComponent::initShop() {
    info = shopInfo{};
    bool loaded = false;
    if (GameEntry::Setting) {
        auto read = [this](const engine::json::Value& doc) {
            if (!doc.IsObject()) return false;
            // A missing member keeps its default and still counts as loaded; an empty map is then
            // filled by getShopInfo.
            if (const auto* mats = engine::json::Member(doc, "cityFireMat")) {
                if (!mats->IsObject()) return false;
                for (const auto& m : mats->GetObject())
                    info.cityFireMat.Set(std::string_view(m.name.GetString(), m.name.GetStringLength()),
                                         static_cast<EnumMaterial>(SavedValue::ToInt32(m.value)));
            }
            if (const auto* t = engine::json::Member(doc, "freshTime")) info.freshTime = SavedValue::ToInt32(*t);
            return true;
        };
        loaded = SavedValue::Load(*GameEntry::Setting, Constant::Setting::ShopInfo, read) ==
                 SavedValue::LoadResult::Loaded;
    }
    if (loaded) return;
    // The reader may have filled part of info before it refused the document, so the record is
    // reset before rolling.
    info = shopInfo{};
    Roll();
    Save();
}

bool ShopComponent::freshShop(bool force) {
    // With freshTime 1000, a call at 1599 does nothing and a call at 1600 rolls.
    if (!force && UtilsUtility::getUnixTime() - info.freshTime < freshLimit) return false;
    Roll();
    Save();
    // Fired after the roll and the save, so listeners see the new record.
    if (GameEntry::Event) GameEntry::Event->Fire(this, ShopFreshkEventArgs::Create());
    return true;
}

const shopInfo& ShopComponent::getShopInfo() {
    if (info.cityFireMat.empty()) freshShop(true);
    return info;
}

void ShopComponent::Roll() {
    info.cityFireMat.clear();
    auto* cities = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DRCity>() : nullptr;
    if (cities) {
        std::vector<std::string_view> candidates;
        for (const DRCity* city : cities->GetAllDataRows()) {
            candidates.clear();
            std::string_view list = detail::TrimBlanks(city->ShopMatids());
            // Splits at commas. "A,B," gives A and B, since the list is empty after the last
            // comma, while "A,,B" gives an empty middle entry that must pass the name check too.
            while (!list.empty()) {
                size_t comma = list.find(',');
                candidates.push_back(list.substr(0, comma));
                if (comma == std::string_view::npos) break;
                list.remove_prefix(comma + 1);
            }
            const std::string where = "City row " + std::to_string(city->Id()) + " ShopMatids \"" +
                                      city->ShopMatids() + "\"";
            if (candidates.empty()) {
                engine::Log::Error(where + ": no material listed; the city features nothing");
                continue;
            }
            // All names are checked before the draw, so a wrong one is reported on each roll and
            // not just when it happens to be drawn.
            bool allKnown = true;
            for (std::string_view c : candidates) {
                EnumMaterial m = EnumMaterial::None;
                if (TryParseEnum(detail::TrimBlanks(c), m)) continue;
                engine::Log::Error(where + ": \"" + std::string(detail::TrimBlanks(c)) +
                                   "\" is not a material name; the city features nothing");
                allKnown = false;
                break;
            }
            if (!allKnown) continue;
            // As the game always drew: the last listed material only when it is the only one.
            const int count = static_cast<int>(candidates.size());
            // Three candidates call Range(0, 2), which gives index 0 or 1.
            const int index = count > 1 ? framework::Random::Range(0, count - 1) : 0;
            EnumMaterial mat = EnumMaterial::None;
            TryParseEnum(detail::TrimBlanks(candidates[size_t(index)]), mat);
            info.cityFireMat.Set(std::to_string(city->Id()), mat);
        }
    }
    // Stamped even when there is no city table, so the time limit restarts with each roll.
    info.freshTime = SavedValue::ClampInt32(UtilsUtility::getUnixTime());
}

void ShopComponent::Save() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    w.Key("cityFireMat");
    w.StartObject();
    for (const auto& [city, mat] : info.cityFireMat) {
        // The length is passed because a string view need not end in a null character.
        w.Key(city.data(), rapidjson::SizeType(city.size()));
        // Saved as the enum's number, so renumbering EnumMaterial would change what existing saves
        // mean.
        w.Int(static_cast<int>(mat));
    }
    w.EndObject();
    w.Key("freshTime");
    w.Int(info.freshTime);
    w.EndObject();
    GameEntry::Setting->SetObject(Constant::Setting::ShopInfo, std::string(writer_.View()));
}

}  // namespace Marova
