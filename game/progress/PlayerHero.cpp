/*
 * Loads the hero's rank from the settings store and turns it into table rows. Until initHero has
 * run, heroId is 1 whatever was saved. Readers of the current rank go through getHeroData, which
 * falls back to row 1, while updateHero takes over a new rank and puts it in the store. Nothing is
 * paid here: rankUpNotEnoughMat only compares the next row's cost with the bag.
 */
#include "game/progress/PlayerHero.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/ProgressionRows.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/SavedValue.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

// outMat gets the ad amount or else the entry's whole cost, not the shortfall: with 40 held of
// 100, an ad entry of 25 gives 25, and no ad entry gives 100. When nothing is lacking, outMat is
// left as it was.
bool FirstLackingMaterial(const std::string& cost, const std::string& adMaterial, MaterialItem& outMat) {
    std::vector<MaterialItem> need = splitNeedMat(cost);
    for (const MaterialItem& m : need) {
        std::int32_t have = GameEntry::PlayerMaterial ? GameEntry::PlayerMaterial->getMaterialItemNumber(m.id) : 0;
        if (have >= m.number) continue;
        outMat.id = m.id;
        outMat.number = m.number;
        for (const MaterialItem& ad : splitNeedMat(adMaterial))
            if (ad.id == m.id) {
                outMat.number = ad.number;
                break;
            }
        return true;
    }
    return false;
}

void PlayerHero::initHero() {
    heroId = 1;
    reportedMissing_ = 0;
    framework::SettingsStore* store = GameEntry::Setting;
    if (!store) return;
    const framework::SettingValue* v = store->Find(Constant::Setting::PlayerHero);
    if (!v) return;
    if (v->type == framework::SettingType::Int) {
        heroId = SavedValue::ClampInt32(v->i);
        return;
    }
    engine::Log::Error("saved value \"Player.Hero\" is not an integer; kept as \"Player.Hero.unreadable\" and "
                       "started from rank 1");
    SavedValue::KeepAside(*store, Constant::Setting::PlayerHero, v->s);
}

const DRHeroLevel* PlayerHero::getHeroById(int id) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRHeroLevel>();
    return table ? table->GetDataRow(id) : nullptr;
}

const DRHeroLevel* PlayerHero::getHeroData() {
    if (const DRHeroLevel* row = getHeroById(heroId)) return row;
    // Keeps the last id reported, so repeated calls at the same rank log once.
    if (reportedMissing_ != heroId) {
        reportedMissing_ = heroId;
        engine::Log::Error("Player.Hero: HeroLevel row " + std::to_string(heroId) +
                           " does not exist; playing as rank 1 (the saved rank is kept)");
    }
    return getHeroById(1);
}

// The argument is ignored. Null means there is no row after the current id, as at the last rank.
const DRHeroLevel* PlayerHero::getNextHeroData(const DRHeroLevel*) const { return getHeroById(heroId + 1); }

void PlayerHero::updateHero(const DRHeroLevel& up) {
    heroId = up.Id();
    if (GameEntry::Setting) GameEntry::Setting->SetInt(Constant::Setting::PlayerHero, heroId);
}

std::string PlayerHero::getModelPath() {
    const DRHeroLevel* row = getHeroData();
    return row ? AssetUtility::GetEntityAsset("Equip/" + row->Model()) : std::string();
}

void PlayerHero::rankUpNotEnoughMat(MaterialItem& outMat) const {
    const DRHeroLevel* next = getNextHeroData();
    if (!next) return;
    FirstLackingMaterial(next->LevelUpCost(), next->ADMaterial(), outMat);
}

}  // namespace Marova
