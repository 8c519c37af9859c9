/*
 * Carries out the player's economic actions: rank-ups, exchanges, sales, city upgrades, lane
 * collection and gathering. Methods returning retMsg check stores and prices first, then change
 * the stores, and lastly fire events and open tips, so listeners see the new state. Stores are
 * reached through GameEntry pointers that may be null, which the actions check before use. Tick
 * runs the slower production jobs at frame intervals once the save is loaded, and the ad agents
 * every frame. Start hooks up the gather event and the cooldown table, and OnDestroy undoes both.
 */
#include "game/actions/PlayerActionComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/data/ProgressionRows.h"
#include "game/data/UtilsUtility.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/SavedValue.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ProcedureMain.h"
#include "game/ui/UIExtension.h"
#include "game/world/EntityExtension.h"
#include "game/world/MatTargetable.h"

namespace Marova {

// May be empty, so both places that show a gain bar test it before calling.
PlayerActionComponent::GainBarHook PlayerActionComponent::showGainBar;

// ---- helpers -------------------------------------------------------------------------------

namespace {

constexpr const char* kAutoHideParticle = "EntityParticleAutoHide";

// Takes over the event object in either case: the event manager receives it, or it goes straight
// back to the reference pool when there is no manager. Callers must not touch it afterwards.
void Fire(void* sender, framework::GameEventArgs* e) {
    if (GameEntry::Event)
        GameEntry::Event->Fire(sender, e);
    else
        framework::ReferencePool::Release(e);
}

void FireMatChange(void* sender) { Fire(sender, PlayerMatChangeEventArgs::Create()); }

void FireAction(void* sender, EnumActionType type, std::shared_ptr<ActionData> data) {
    Fire(sender, PlayerActionEventArgs::Create(type, std::move(data)));
}

std::shared_ptr<ActionData> MatAction(EnumMaterial id, std::int32_t number) {
    auto d = std::make_shared<ActionData>();
    d->materialId = id;
    d->number = number;
    return d;
}

TipAnchor AnchorOf(const EntityDataFollower& f) {
    TipAnchor a;
    a.Follow = f.Follow;
    a.Offset = f.Offset;
    a.Position = f.Position;
    return a;
}

// Shortest text that reads back as the same float ("1.5", "2").
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Converting NaN or an out-of-range
// float to an integer is undefined in C++, so NaN becomes 0 and the value is clamped first. The
// clamp works in double because a float cannot hold 2147483647 exactly. An input of 3e9 therefore
// gives 2147483647.
std::int32_t TruncToInt32(float v) {
    if (std::isnan(v)) return 0;
    return SavedValue::ClampInt32(static_cast<std::int64_t>(std::clamp(double(v), -2147483648.0, 2147483647.0)));
}

}  // namespace

// Parses the price into need and tells whether the bag covers it, without taking anything. A price
// that fails to parse is logged and refused, and an empty one is refused too. Callers pass the
// same need list on to Pay.
bool PlayerActionComponent::CanPay(const std::string& cost, std::vector<MaterialItem>& need) const {
    std::string error;
    if (!splitNeedMat(cost, need, error)) {
        engine::Log::Error("cost \"" + cost + "\": " + error + "; the rank cannot be bought");
        return false;
    }
    if (need.empty() || !GameEntry::PlayerMaterial) return false;
    // Per material, so a cost naming one material twice asks for the sum.
    for (size_t i = 0; i < need.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = need[j].id == need[i].id;
        if (seen) continue;
        // Each material is summed once, at its first entry, and the sum is 64-bit so that several
        // large entries cannot overflow. A price listing 60 and then 50 of one material needs 110
        // in the bag, though 60 would satisfy either entry alone. Negative numbers count as 0.
        std::int64_t total = 0;
        for (size_t j = i; j < need.size(); ++j)
            if (need[j].id == need[i].id) total += std::max<std::int32_t>(0, need[j].number);
        if (GameEntry::PlayerMaterial->getMaterialItemNumber(need[i].id) < total) return false;
    }
    return true;
}

// Call only after CanPay returned true for this list: the bag pointer is not tested here, and the
// amounts are taken as affordable. Entries of zero or less are skipped, matching how CanPay counts
// them.
void PlayerActionComponent::Pay(const std::vector<MaterialItem>& need) {
    for (const MaterialItem& m : need)
        if (m.number > 0) GameEntry::PlayerMaterial->decMaterial(m.id, m.number);
}

void PlayerActionComponent::ShowRankUpParticle(EnumEntity type) {
    Fire(this, ShowEntityInLevelEventArgs::Create(kAutoHideParticle, followPlayer(0, 1, static_cast<int>(type), 0)));
}

// ---- followPlayer and grants ---------------------------------------------------------------

std::shared_ptr<EntityDataFollower> PlayerActionComponent::followPlayer(float followNum, float upNumber,
                                                                        int entityType, int entityId) {
    // An entityId of 0 asks for a fresh serial id.
    const int id = entityId != 0 ? entityId : EntityExtension::GenerateSerialId();
    auto data = std::make_shared<EntityDataFollower>(id, entityType);
    engine::Transform* model = nullptr;
    if (framework::Entity* player = EntityExtension::GetPlayerEntity()) model = player->GetTransform();
    // Without a player model the data keeps its default position and has no transform to follow,
    // but it is still returned, so callers need no null check.
    if (model) {
        data->Position = model->Position();
        data->Rotation = model->Rotation();
        data->Follow = model;
    }
    // The two offsets do not add up. A positive followNum replaces the upward offset with one
    // along the model's forward direction, or along +Z without a model. So (0, 8) places the
    // anchor 8 units up, and (10, 0) places it 10 units ahead.
    if (upNumber > 0) data->Offset = engine::Vector3(0, 1, 0) * upNumber;
    if (followNum > 0) data->Offset = (model ? model->Forward() : engine::Vector3(0, 0, 1)) * followNum;
    return data;
}

// The change event fires even when nothing was added, so listeners may refresh without a
// difference.
void PlayerActionComponent::getMatialItem(const MaterialItem& item) {
    if (GameEntry::PlayerMaterial && item.number > 0) GameEntry::PlayerMaterial->AddMaterial(item.id, item.number);
    FireMatChange(this);
}

void PlayerActionComponent::getMatialItem(const std::vector<MaterialItem>& items, std::int32_t doubleNum) {
    for (const MaterialItem& m : items) {
        // The product saturates instead of wrapping, so a huge multiplier cannot turn a grant
        // negative. With doubleNum 2, an entry of 15 adds 30. Results of zero or less are skipped.
        const std::int32_t n = SavedValue::SaturatingMul(doubleNum, m.number);
        if (GameEntry::PlayerMaterial && n > 0) GameEntry::PlayerMaterial->AddMaterial(m.id, n);
    }
    FireMatChange(this);
}

void PlayerActionComponent::fightGetMat(const std::string& matInfo) {
    std::vector<MaterialItem> drops = splitNeedMat(matInfo);
    for (const MaterialItem& m : drops)
        if (GameEntry::PlayerMaterial && m.number > 0) GameEntry::PlayerMaterial->AddMaterial(m.id, m.number);
    // The bag is already credited by now, so only the bars are delayed and an interrupted routine
    // loses no materials. The list is moved into the routine and must not be read here again.
    if (!drops.empty()) StartRoutine(ShowGainBars(std::move(drops)));
    FireMatChange(this);
}

// Takes the list by value because the routine goes on after the caller has returned; a reference
// would dangle at the first wait.
engine::Routine PlayerActionComponent::ShowGainBars(std::vector<MaterialItem> items) {
    // Entry i shows i × 0.1 s after the drop.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) co_await engine::Wait(0.1f);
        // The anchor is made when the bar is shown, not when the drop happened, so later bars
        // start from where the player is by then.
        if (showGainBar) showGainBar(followPlayer(10, 0, 0, 0), items[i].id, items[i].number);
    }
}

// Collects from one node without looking at tools: no rank is checked, and the request is the
// node's whole stockUp instead of an attack value. The return carries the amount really taken, and
// 0 comes with an error code.
retMsg PlayerActionComponent::getADMat(MatTargetable* logic) {
    const BuildEntityInfo* info = logic ? logic->buildEntityInfo() : nullptr;
    if (!info || !GameEntry::BuildInfo || !GameEntry::PlayerMaterial)
        return retMsg(EnumErrorCode::Not_Enough_Materias, 0);
    const EnumMaterial material = info->materid;
    const std::int32_t taken = GameEntry::BuildInfo->gatherBuild(logic->NodeName(), info->stockUp);
    if (taken <= 0) return retMsg(EnumErrorCode::Not_Enough_Materias, 0);
    logic->BeGathered();
    GameEntry::PlayerMaterial->AddMaterial(material, taken);
    FireMatChange(this);
    return retMsg(EnumErrorCode::Success, taken);
}

// ---- rank-ups ------------------------------------------------------------------------------

retMsg PlayerActionComponent::upHeroRank() {
    PlayerHero* hero = GameEntry::PlayerHero;
    // A missing hero store and a missing next row both end as Hero_Max_Level.
    const DRHeroLevel* next = hero ? hero->getNextHeroData() : nullptr;
    if (!next) return retMsg(EnumErrorCode::Hero_Max_Level);
    std::vector<MaterialItem> need;
    if (!CanPay(next->LevelUpCost(), need)) return retMsg(EnumErrorCode::Not_Enough_Materias);
    // The old values are read before updateHero replaces the current row, since the tips below
    // show old beside new. Without a current row they count as 0.
    const DRHeroLevel* now = hero->getHeroData();
    const std::int32_t oldHp = now ? now->Hp() : 0;
    const std::int32_t oldDefend = now ? now->Defend() : 0;
    Pay(need);
    hero->updateHero(*next);

    FireMatChange(this);
    Fire(this, EquipValueChangeEventArgs::Create());
    auto data = std::make_shared<ActionData>();
    data->rank = next->Id();
    FireAction(this, EnumActionType::UpHero, std::move(data));
    ShowRankUpParticle(EnumEntity::HeroRankUp);

    // The two tips sit at heights 8 and 5 above the player so that they do not cover each other.
    UIExtension::OpenRankUpTips(GameEntry::UI, AnchorOf(*followPlayer(0, 8, 0, 0)), "HeroHP", std::to_string(oldHp),
                                std::to_string(next->Hp()));
    UIExtension::OpenRankUpTips(GameEntry::UI, AnchorOf(*followPlayer(0, 5, 0, 0)), "HeroDefend",
                                std::to_string(oldDefend), std::to_string(next->Defend()));
    return retMsg(EnumErrorCode::Success);
}

retMsg PlayerActionComponent::upEquipRank(EnumFarmEquip equipType) {
    PlayerEquip* equip = GameEntry::PlayerEquip;
    const DREquip* now = equip ? equip->getEquipData(equipType) : nullptr;
    // The next rank is looked up from the current row, so a tool without a row is reported as
    // being at its top level.
    const DREquip* next = now ? PlayerEquip::getNextEquipData(*now) : nullptr;
    if (!next) return retMsg(EnumErrorCode::Equip_Max_Level);
    std::vector<MaterialItem> need;
    if (!CanPay(next->LevelUpCost(), need)) return retMsg(EnumErrorCode::Not_Enough_Materias);
    Pay(need);
    UIExtension::OpenRankUpTips(GameEntry::UI, AnchorOf(*followPlayer(0, 5, 0, 0)), EnumToString(equipType),
                                FloatText(now->Attack()), FloatText(next->Attack()));
    // Compared before updateEquip, while now still stands for the rank being left. The model event
    // fires only when the model differs, but the value event follows every rank-up.
    const bool modelChanged = now->Model() != next->Model();
    equip->updateEquip(equipType, next->Id());

    FireMatChange(this);
    if (modelChanged) Fire(this, EquipModelChangeEventArgs::Create(equipType, equip->getModelPath(equipType)));
    Fire(this, EquipValueChangeEventArgs::Create());
    ShowRankUpParticle(equipType == EnumFarmEquip::Harmmer      ? EnumEntity::FarmRankUp
                       : equipType == EnumFarmEquip::Fishingrod ? EnumEntity::FishRankUp
                                                                : EnumEntity::WeaponRankUp);
    auto data = std::make_shared<ActionData>();
    data->equipId = equipType;
    data->rank = next->Level();
    FireAction(this, EnumActionType::UpWeapon, std::move(data));
    return retMsg(EnumErrorCode::Success);
}

// ---- exchange, cities, lanes, sales --------------------------------------------------------

retMsg PlayerActionComponent::exchangeMat(EnumMaterial materid, std::int32_t number) {
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    PlayerExchange* exchange = GameEntry::PlayerExchange;
    // The recipe pairs the source material with the units of it needed for one unit of the
    // product.
    const auto recipe = bag ? bag->getToExchange(materid) : std::nullopt;
    if (!recipe || !exchange) return retMsg(EnumErrorCode::Materias_Not_Exchange);
    // A non-positive order would be recorded and never deliver.
    if (number <= 0) return retMsg(EnumErrorCode::Not_Enough_Materias, 0);
    const auto [source, perUnit] = *recipe;
    // The multiplication is done in 64 bits: 100000 units at 50000 each cost 5000000000, which
    // does not fit in 32. Once the bag check below has passed, the cost is no larger than a 32-bit
    // count, so the later cast loses nothing.
    const std::int64_t cost = std::int64_t(number) * perUnit;
    if (bag->getMaterialItemNumber(source) < cost) return retMsg(EnumErrorCode::Not_Enough_Materias);
    exchange->addExchange(materid, number);
    bag->decMaterial(source, static_cast<std::int32_t>(cost));

    FireMatChange(this);
    // The 0 marks an order that has just been placed with nothing delivered. doExchange sends the
    // same event with the delivered amount.
    Fire(this, PlayerExChangeEventArgs::Create(materid, 0));
    FireAction(this, EnumActionType::ClickProduce, MatAction(materid, number));
    return retMsg(EnumErrorCode::Success);
}

// The store receives an absolute end time, now plus sec in Unix seconds, added in 64 bits and
// clamped to 32. Success is returned even when there is no exchange store.
retMsg PlayerActionComponent::quickExchangeTime(EnumMaterial materid, std::int32_t sec) {
    if (GameEntry::PlayerExchange)
        GameEntry::PlayerExchange->setQuickTime(materid,
                                                SavedValue::ClampInt32(UtilsUtility::getUnixTime() + std::int64_t(sec)));
    return retMsg(EnumErrorCode::Success);
}

// A missing city store gives the same error as a city that the store declines to unlock.
retMsg PlayerActionComponent::unLockCity(EnumCity cityId) {
    if (!GameEntry::PlayerCity || !GameEntry::PlayerCity->unLockCity(cityId))
        return retMsg(EnumErrorCode::City_Has_Unlock);
    Fire(this, UnlockCityEventArgs::Create(cityId));
    return retMsg(EnumErrorCode::Success);
}

// Tries a lane from this city to every other unlocked city and does not stop at the first that
// opens. One new lane is enough for Success; the error means that none was opened.
retMsg PlayerActionComponent::unLockShipLane(EnumCity cityId) {
    PlayerCity* cities = GameEntry::PlayerCity;
    PlayerShipLane* lanes = GameEntry::PlayerShipLane;
    bool any = false;
    if (cities && lanes)
        for (EnumCity other : cities->getUnLockCitys())
            if (other != cityId && lanes->unLockShipLine(cityId, other)) any = true;
    return retMsg(any ? EnumErrorCode::Success : EnumErrorCode::Line_Has_UnLock);
}

retMsg PlayerActionComponent::upGradeCity(EnumCity cityId, EnumCityProp propId) {
    PlayerCity* cities = GameEntry::PlayerCity;
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    const int level = cities ? cities->getCityPropLevel(cityId, propId) : 1;
    const DRCityPropLevel* next = PlayerCity::getCityPropLvelInfo(cityId, propId, level + 1);
    if (!next || !cities) return retMsg(EnumErrorCode::City_Max_Level);
    // A negative price in the table counts as free, so an upgrade can never pay coins out.
    const std::int32_t cost = std::max<std::int32_t>(0, next->LevelUpCost());
    if (!bag || bag->getMaterialItemNumber(EnumMaterial::Coin) < cost) return retMsg(EnumErrorCode::Not_Enough_Materias);
    // The store must accept the upgrade before coins are taken, so a refused upgrade costs
    // nothing. The balance was checked above, so the payment that follows is covered.
    if (!cities->upGradeCity(cityId, propId)) return retMsg(EnumErrorCode::System_Db_Error);
    if (cost > 0) bag->decMaterial(EnumMaterial::Coin, cost);

    FireMatChange(this);
    auto data = std::make_shared<ActionData>();
    data->cityId = cityId;
    data->cityPropId = propId;
    data->rank = next->Level();
    FireAction(this, EnumActionType::UpCityProp, std::move(data));
    return retMsg(EnumErrorCode::Success);
}

// A multiple below 1 is raised to 1, so a collection is never scaled to nothing. A null list means
// there was nothing to collect. Otherwise the list is handed to the event under shared ownership.
retMsg PlayerActionComponent::doGetLanMat(std::int32_t multiple) {
    // The lane store multiplies in 64 bits and saturates before anything reaches the bag.
    std::unique_ptr<std::vector<MaterialItem>> got =
        GameEntry::PlayerShipLane ? GameEntry::PlayerShipLane->getLaneMatial(std::max(1, multiple)) : nullptr;
    if (!got) return retMsg(EnumErrorCode::Line_No_Award);
    FireMatChange(this);
    Fire(this, PlayerLaneMatChangeEventArgs::Create(std::shared_ptr<std::vector<MaterialItem>>(std::move(got))));
    return retMsg(EnumErrorCode::Success);
}

retMsg PlayerActionComponent::sellMatials(EnumCity /*cityId*/, EnumMaterial matid, std::int32_t number) {
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    // A non-positive sale would pay negative coins and count tasks backwards.
    if (!bag || number <= 0 || bag->getMaterialItemNumber(matid) < number)
        return retMsg(EnumErrorCode::Not_Enough_Materias, 0);
    const DRMaterial* row = bag->getItemById(matid);
    const std::int32_t price = row ? std::max<std::int32_t>(0, row->Price()) : 0;
    // Saturates at the 32-bit limit. Selling 10 units at price 3 gives 30 coins; a missing row or
    // a negative price gives 0. The coin amount is also returned to the caller.
    const std::int32_t coins = SavedValue::SaturatingMul(number, price);
    bag->decMaterial(matid, number);
    if (coins > 0) bag->AddMaterial(EnumMaterial::Coin, coins);

    FireMatChange(this);
    FireAction(this, EnumActionType::SellMat, MatAction(matid, number));
    return retMsg(EnumErrorCode::Success, coins);
}

// Takes as much as is there instead of refusing: asking for 10 with 4 in the bag removes 4 and
// returns 4. A negative request takes nothing. Callers must use the returned number, not the one
// they asked for.
std::int32_t PlayerActionComponent::consumeMaterial(EnumMaterial materialId, std::int32_t number) {
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    const std::int32_t taken = bag ? std::clamp(number, 0, bag->getMaterialItemNumber(materialId)) : 0;
    if (taken > 0) bag->decMaterial(materialId, taken);
    FireMatChange(this);
    return taken;
}

// ---- gathering -----------------------------------------------------------------------------

void PlayerActionComponent::playerGatherMat(void* /*sender*/, const GatherMatEventArgs& e) {
    const MatTargetList* list = e.gatherInfo ? e.gatherInfo->matList.get() : nullptr;
    PlayerEquip* equip = GameEntry::PlayerEquip;
    BuildInfoComponent* builds = GameEntry::BuildInfo;
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    if (!list || !equip || !builds || !bag) return;

    const DREquip* row = nullptr;
    bool first = true;
    bool any = false;
    EnumFarmEquip lastMotion = equip->currentEquip;
    for (const engine::Ref<MatTargetable>& ref : *list) {
        MatTargetable* target = ref.Get();
        // A listed node may have been destroyed since the hit, in which case its reference yields
        // null. It is skipped and does not count as the first node.
        if (!target) continue;
        lastMotion = target->farmMotion;
        // One tool row for the whole hit: the first node's.
        if (first) {
            // Later nodes are judged by this row even if their own farmMotion differs. If the
            // first live node has no row, the whole hit gathers nothing.
            row = equip->getEquipData(target->farmMotion);
            first = false;
        }
        if (!row) continue;
        const std::string_view node = target->NodeName();
        engine::GameObject* model = target->matObject.Get();
        engine::Transform* nodeTransform = model ? model->GetTransform() : target->GetTransform();
        const int needRank = builds->needRank(node);
        // A tool below the node's rank gets a tip at the node and an arrow to a dock. Only this
        // node is skipped; the others in the hit can still yield.
        if (needRank > row->Level()) {
            TipAnchor anchor;
            anchor.Follow = nodeTransform;
            anchor.Position = nodeTransform->Position();
            UIExtension::OpenEquipRankLimit(GameEntry::UI, anchor, row->Kind(), needRank);
            // The dock that sells the next rank of this tool.
            Fire(this, ShowArrowEventArgs::CreateForEntity(EnumEntity::Dock, static_cast<int>(target->farmMotion) + 101));
            continue;
        }
        // The attack is truncated before it is multiplied: attack 2.5 with a factor of 2 asks for
        // 4 units, not 5. An attack below 1 asks for 0.
        const std::int32_t request = SavedValue::SaturatingMul(equip->adEquipDouble(), TruncToInt32(row->Attack()));
        // The node may give less than requested, so the bag, the bar and the action event all use
        // taken. A node that gives nothing triggers none of them.
        const std::int32_t taken = builds->gatherBuild(node, request);
        if (taken <= 0) continue;
        const BuildEntityInfo* info = builds->GetInfo(node);
        const EnumMaterial material = info ? info->materid : EnumMaterial::None;
        target->BeGathered();
        bag->AddMaterial(material, taken);
        if (showGainBar) {
            std::shared_ptr<EntityDataFollower> anchor;
            // Fish bars appear above the player, while other materials show theirs at the node
            // itself.
            if (material == EnumMaterial::Fish) {
                anchor = followPlayer(0, 6, 0, 0);
            } else {
                anchor = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), 0);
                anchor->Follow = nodeTransform;
                anchor->Position = nodeTransform->Position();
            }
            showGainBar(anchor, material, taken);
        }
        FireAction(this, EnumActionType::GatherMat, MatAction(material, taken));
        any = true;
    }
    // A hit that yielded nothing leaves the current tool unchanged and sends no material event.
    if (!any) return;
    FireMatChange(this);
    // lastMotion comes from the last live node in the list, whether or not that node yielded. It
    // is set once after the loop, so a hit on several nodes switches the tool at most once.
    equip->setCurrentEquip(lastMotion);
}

// ---- ticks ---------------------------------------------------------------------------------

void PlayerActionComponent::doExchange() {
    PlayerExchange* exchange = GameEntry::PlayerExchange;
    PlayerMaterial* bag = GameEntry::PlayerMaterial;
    if (!exchange || !bag) return;
    // A member list reused between calls, so it must be emptied before each walk.
    delivered_.clear();
    for (const ExchangeItem& order : exchange->getAllExchange()) {
        const std::int32_t ready = exchange->getDeliverable(order.materId);
        if (ready <= 0) continue;
        bag->AddMaterial(order.materId, ready);
        Fire(this, PlayerExChangeEventArgs::Create(order.materId, ready));
        FireAction(this, EnumActionType::ProduceMat, MatAction(order.materId, ready));
        delivered_.emplace_back(order.materId, ready);
    }
    // Taken off after the walk: a finished order leaves the list.
    for (const MaterialItem& d : delivered_) exchange->decExchange(d.id, d.number);
    if (!delivered_.empty()) FireMatChange(this);
}

// The null list tells listeners that lanes have produced; doGetLanMat sends the same event with
// the collected materials.
void PlayerActionComponent::doLaneProduce() {
    if (GameEntry::PlayerShipLane && GameEntry::PlayerShipLane->produceAllLane())
        Fire(this, PlayerLaneMatChangeEventArgs::Create(nullptr));
}

bool PlayerActionComponent::StoresRestored() {
    // Before the loading procedure the stores hold nothing of the save, and a tick would write
    // fresh records over it (the shop would roll and save at once). Without procedures (tests,
    // tools) the stores are the caller's business.
    framework::ProcedureManager* procedures = GameEntry::Procedure;
    // With no procedure running yet, current is null and the stores count as restored.
    framework::ProcedureBase* current = procedures ? procedures->CurrentProcedure() : nullptr;
    return !current || dynamic_cast<ProcedureMain*>(current) != nullptr;
}

void PlayerActionComponent::Tick(std::int64_t frameCount, float elapseSeconds) {
    // Each job runs when the frame count is a multiple of its interval, so all of them fall due on
    // frame 0. A job that falls due before the save is loaded is skipped, not queued, and waits
    // for its next multiple.
    const bool exchange = frameCount % ExchangeEveryFrames == 0;
    const bool lanes = frameCount % LaneProduceEveryFrames == 0;
    const bool restock = frameCount % RestockEveryFrames == 0;
    const bool shop = frameCount % ShopRefreshEveryFrames == 0;
    if ((exchange || lanes || restock || shop) && StoresRestored()) {
        if (exchange) doExchange();
        if (lanes) doLaneProduce();
        if (restock && GameEntry::BuildInfo) GameEntry::BuildInfo->restock();
        if (shop && GameEntry::Shop) GameEntry::Shop->freshShop(false);
    }
    // Stands outside the check above, so cooldowns and pending rewards advance every frame, even
    // while the save is loading.
    adAgents.Tick(elapseSeconds);
}

void PlayerActionComponent::Start() {
    // The two guards are separate: the agents start once, while a Start call made without an event
    // manager leaves the subscription open for a later call.
    if (!started_) {
        started_ = true;
        adAgents.Start();
        // The equipment code receives a pointer to a member of this component, and that member
        // points at adAgents.cd. Both live only as long as the component, which is why OnDestroy
        // must clear the source.
        cooldowns_.table = &adAgents.cd;
        PlayerEquip::SetCooldownSource(&cooldowns_);
    }
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &PlayerActionComponent::playerGatherMat);
        subscribed_ = true;
    }
}

void PlayerActionComponent::Update() { Tick(engine::Time::FrameCount(), engine::Time::DeltaTime()); }

void PlayerActionComponent::OnDestroy() {
    // The flag keeps the two calls paired, so nothing is unsubscribed that was never subscribed.
    if (subscribed_ && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &PlayerActionComponent::playerGatherMat);
    subscribed_ = false;
    // The next run's dispatcher installs its own table; none is left pointing here.
    if (started_) PlayerEquip::SetCooldownSource(nullptr);
}

}  // namespace Marova
