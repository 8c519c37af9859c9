/*
 * Runs the hero as an entity that trails a separate physics body, with its health, shots,
 * gathering, boat model and region effects. OnInit builds the state machine and finds the parts,
 * OnShow starts the machine and fills the values, and OnDestroy undoes the subscriptions and the
 * machine. Animation events from the puppet trigger shots and gathering, which leave as events
 * through GameEntry::Event. Death and rebirth are signalled through playerStatus. Model loads end
 * in callbacks, which first check that the hero still exists.
 */
#include "game/avatar/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/resource/ResourceManager.h"
#include "game/actions/UIItem.h"
#include "game/avatar/EntityBullet.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/LostBar.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/Muzzle.h"
#include "game/avatar/PlayerStates.h"
#include "game/avatar/Puppet.h"
#include "game/avatar/Targetter.h"
#include "game/data/ProgressionRows.h"
#include "game/effects/VolumeCtrl.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerHero.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/SoundExtension.h"
#include "game/world/CustomBarCompent.h"
#include "game/world/EntityExtension.h"
#include "game/world/FightBarComponent.h"
#include "game/world/HPBarComponent.h"
#include "game/world/MapHexDataComponent.h"
#include "game/world/MatTargetable.h"

namespace Marova {

namespace {
// Where the hero is reborn when the current region has no port.
const engine::Vector3 kRebornPosition{-12.718f, 6.5377f, 71.982f};
const engine::Vector3 kRebornEuler{36.025f, -96.307f, -83.776f};
constexpr const char* kStateKey = "Player";
}  // namespace

// Gives null when there is no entity manager or the hero's entity is not there, so callers must
// test the result.
Player* Player::Find() {
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* e = em ? em->GetEntity(kEntityId) : nullptr;
    return e ? e->GetGameObject()->GetComponent<Player>() : nullptr;
}

bool Player::hasTarget() const {
    Targetter* t = targetter.Get();
    return t && t->FirstTarget() != nullptr;
}

engine::Transform* Player::Body() const {
    engine::GameObject* body = puppetObject.Get();
    return body ? body->GetTransform() : nullptr;
}

void Player::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "shipPoint", [this](engine::GameObject* go) { shipPoint = go ? go->GetTransform() : nullptr; });
}

// ---- entity hooks ---------------------------------------------------------------------------

void Player::OnInit(framework::UserData* userData) {
    EntityLogicEx::OnInit(userData);
    // The machine is built once: a repeated OnInit finds fsm set and keeps it along with its
    // states.
    if (GameEntry::Fsm && !fsm) {
        std::vector<std::unique_ptr<State>> states;
        states.push_back(std::make_unique<PlayerFarmState>());
        states.push_back(std::make_unique<PlayerIdleState>());
        states.push_back(std::make_unique<PlayerFightState>());
        states.push_back(std::make_unique<PlayerDeadState>());
        states.push_back(std::make_unique<PlayerWalkDecertState>());
        // Raw pointers are taken before the vector is moved away. Moving a unique_ptr passes on
        // ownership but leaves the state at its address, so they stay good as long as the machine
        // keeps its states.
        m_farmState = states[0].get();
        stateList.clear();
        for (auto& s : states) stateList.push_back(s.get());
        fsm = GameEntry::Fsm->CreateFsm<Player>(kStateKey, this, std::move(states));
        // The token can be tested for expiry, which lets OnDestroy find out whether the manager
        // still exists before it uses the plain pointer stored beside it.
        fsmAlive_ = GameEntry::Fsm->AliveToken();
        fsmManager_ = GameEntry::Fsm;
        // If no machine was made, the pointers into its states must go too, or they would point at
        // destroyed objects.
        if (!fsm) {
            m_farmState = nullptr;
            stateList.clear();
        }
    }
    // Data of another type, or none, leaves puppetObject null. Body() then gives null, and the
    // code that follows the body is skipped.
    auto* data = dynamic_cast<PlayerEntityData*>(userData);
    puppetObject = data ? data->sceneTarget.Get() : nullptr;
    engine::Transform* self = GetTransform();
    if (engine::Transform* t = self->Find("Targetter")) targetter = t->GetGameObject()->GetComponent<Targetter>();
    if (Targetter* t = targetter.Get()) t->OnInit(userData);
    playerStatus = PlayerStatus::Idle;
    if (engine::Transform* t = self->Find("zhufa")) boatObject = t->GetGameObject();
    if (engine::Transform* t = self->Find("Desert")) desertPar = t->GetGameObject();
    if (!shipPoint)
        if (engine::Transform* t = self->FindDeep("shipPoint")) shipPoint = t;
    if (engine::GameObject* body = puppetObject.Get()) {
        movingSphere = body->GetComponent<MovingSphere>();
        animatorPuppet = body->GetComponentInChildren<Puppet>(true);
    }
    StartRoutine(Sync());
    initShipModel();
}

// Copies the body's position and rotation once, at the end of the frame. After that OnUpdate
// copies the position and turns the hero by its direction of travel, so a hero that has not yet
// moved keeps the rotation set here.
engine::Routine Player::Sync() {
    co_await engine::EndOfFrame();
    if (engine::Transform* body = Body())
        GetTransform()->SetPositionAndRotation(body->Position(), body->Rotation());
}

void Player::OnShow(framework::UserData* userData) {
    EntityLogicEx::OnShow(userData);
    if (Targetter* t = targetter.Get()) t->OnShow();
    if (Puppet* p = animatorPuppet.Get()) {
        // A show without a hide in between would otherwise leave two listeners, and one "fight"
        // event would fire two bullets.
        if (puppetListener_) p->RemoveListener(puppetListener_);
        puppetListener_ = p->AddListener([this](const std::string& name) { OnAnimationEvents(name); });
    }
    // Without entity data the machine is not started and no values are filled, though the puppet's
    // listener is already in place.
    if (!m_EntityData) return;
    if (fsm && !fsm->IsRunning()) fsm->Start<PlayerIdleState>();
    // This fills maxHp and Hp and subscribes to events. The Subscribe call in initGatherValue then
    // finds the flag set and does nothing.
    initFightValue();
    initGatherValue();
    InitLost();
    initArrow();
}

void Player::OnHide(bool isShutdown, framework::UserData* userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    if (Targetter* t = targetter.Get()) t->OnHide();
    // The listener goes with each hide, and the zeroed handle tells the next OnShow that there is
    // nothing to remove. Event subscriptions stay until OnDestroy.
    if (Puppet* p = animatorPuppet.Get(); p && puppetListener_) p->RemoveListener(puppetListener_);
    puppetListener_ = 0;
}

void Player::OnDestroy() {
    // Also drops playerActionEvent, which initShipModel subscribes on its own, outside Subscribe
    // and its flag.
    Unsubscribe();
    if (Targetter* t = targetter.Get()) t->RemoveListeners(this);
    if (Puppet* p = animatorPuppet.Get(); p && puppetListener_) p->RemoveListener(puppetListener_);
    puppetListener_ = 0;
    // The machine is handed back through the manager that made it, and the token is tested first
    // because that manager may be gone at shutdown.
    if (fsm && !fsmAlive_.expired() && fsmManager_) fsmManager_->DestroyFsm(fsm);
    fsmManager_ = nullptr;
    fsm = nullptr;
    m_farmState = nullptr;
    stateList.clear();
}

void Player::Subscribe() {
    // Runs on every show with entity data. The flag keeps handlers from being added twice, and it
    // stays false when there is no event manager, so a later call can try again.
    if (subscribed_ || !GameEntry::Event) return;
    subscribed_ = true;
    GameEntry::Event->Subscribe(this, &Player::playerChangeAttack);
    GameEntry::Event->Subscribe(this, &Player::equipModelChangeEvent);
    GameEntry::Event->Subscribe(this, &Player::ShowArrowEvent);
}

void Player::Unsubscribe() {
    if (GameEntry::Event) GameEntry::Event->UnsubscribeAll(this);
    subscribed_ = false;
}

void Player::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::Transform* self = GetTransform();
    if (engine::Transform* body = Body()) self->SetPosition(body->Position());
    // This is a world point just ahead of the body, or zero when it is slow or missing. On zero
    // the turn below is skipped and the hero keeps its last facing.
    const engine::Vector3 forward = movingSphere ? movingSphere->getForward() : engine::Vector3(0);
    // The timer also runs while the hero stands still. After a rest of more than 3 seconds the
    // sound plays as soon as it moves, then about every 3 seconds under way.
    m_movingTS += elapseSeconds;
    if (glm::length(forward) > 0.1f) {
        const engine::Vector3 p = self->Position();
        // The world's centre is the origin, so the normalised position is the local up. The length
        // test avoids normalising a zero vector.
        if (glm::length(p) > 0) self->LookAt(forward, glm::normalize(p));
        if (m_movingTS > 3) {
            m_movingTS = 0;
            PlaySound("Moving");
        }
    }
    Recover(elapseSeconds, realElapseSeconds);
}

void Player::PlaySound(const char* name) const {
    if (GameEntry::Sound) SoundExtension::PlaySound(*GameEntry::Sound, name);
}

// ---- fight values, damage and healing ---------------------------------------------------------

void Player::initFightValue() {
    // Must come before Hp is set, since it may replace maxHp with the value from the hero's rank.
    initAttackValues();
    Hp = maxHp;
    Subscribe();
    if (Targetter* t = targetter.Get()) {
        // Clearing first keeps repeated shows from stacking listeners, which would charge one
        // bullet's damage several times.
        t->RemoveListeners(this);
        t->AddBulletListener(this, [this](EntityBullet* b) { AcquireBulletTarget(b); });
    }
    m_role = engine::GameObject::Find("role/puppet");
    engine::GameObject* volume = engine::GameObject::Find(VolumeCtrl::ObjectName);
    m_volume = volume ? volume->GetComponent<VolumeCtrl>() : nullptr;
}

// Copies the weapon's and the rank's numbers into the hero. Where a row is missing the old values
// stay. Hp is left alone, so a change of equipment in mid-fight does not heal, even if maxHp
// rises.
void Player::initAttackValues() {
    if (PlayerEquip* equip = GameEntry::PlayerEquip)
        if (const DREquip* weapon = equip->getEquipData(EnumFarmEquip::Weapon)) {
            AttackInterval = weapon->AttackSpeed();
            Attack = weapon->Attack();
            attackRange = weapon->AttackRange();
        }
    if (PlayerHero* hero = GameEntry::PlayerHero)
        if (const DRHeroLevel* rank = PlayerHero::getHeroById(hero->getHeroId())) {
            Defend = static_cast<float>(rank->Defend());
            maxHp = static_cast<float>(rank->Hp());
        }
}

void Player::playerChangeAttack(void*, const EquipValueChangeEventArgs&) { initAttackValues(); }

void Player::AcquireBulletTarget(EntityBullet* bullet) {
    if (!bullet) return;
    const BulletEntityData* data = bullet->GetEntityData();
    if (!data) return;
    // A hit costs at least 1, however strong the defence: damage 10 against Defend 4 takes 6, and
    // damage 3 against Defend 5 takes 1.
    DecreaseHP(std::max(1.f, data->bulletInfo.damage - Defend));
}

void Player::DecreaseHP(float damage) {
    // Hits on a hero without health are ignored. Otherwise a late bullet could set Dead again
    // after the death clip has already moved the status on to Reborn.
    if (Hp <= 0) return;
    if (VolumeCtrl* v = m_volume.Get()) v->TriggerVignette();
    Hp -= damage;
    // The number shown is cut to a whole one while Hp loses the exact amount: damage of 2.7 is
    // shown as -2.
    ShowHPBar(-static_cast<float>(static_cast<int>(damage)));
    if (Hp <= 0) playerStatus = PlayerStatus::Dead;
}

// Heals a fifth of maxHp at a time while the hero is neither fighting nor in the WalkDecert
// status; entering either restarts the wait. The timer keeps running at full health, so after a
// long calm a loss is healed at the next update.
void Player::Recover(float es, float) {
    if (playerStatus == PlayerStatus::Fighting || playerStatus == PlayerStatus::WalkDecert) {
        m_recoverTS = 0;
        return;
    }
    m_recoverTS += es;
    if (m_recoverTS > 4 && Hp < maxHp) {
        // The first heal needs more than 4 seconds. Falling back to 3 instead of 0 makes the next
        // ones follow about 1 second apart. With maxHp 104 each heal is 20.8 cut to 20.
        m_recoverTS = 3;
        // Not capped: a heal may carry the hero past its maximum.
        const int heal = static_cast<int>(maxHp * 0.2f);
        Hp += static_cast<float>(heal);
        ShowHPBar(static_cast<float>(heal));
    }
}

void Player::ShowHPBar(float offset) {
    // Both ratios are the one after the change: the hero's bar shows where it stands, the number
    // what changed. Without the bar canvas nothing is shown.
    auto data = std::make_shared<EntityDataFollower>(Id(), TypeId());
    data->Follow = GetTransform();
    data->Offset = engine::Vector3(0, 10, 0);
    if (HPBarComponent* bars = GameEntry::HPBar) bars->ShowHPBar(data, HPRatio(), HPRatio(), 0);
    if (FightBarComponent* numbers = GameEntry::fightBar)
        numbers->ShowBar(data, static_cast<std::int32_t>(offset), false);
}

// Brings the hero back with full health. The scene's role object is moved first to the fixed spot
// and then, if the current region has a port, to that port, so the fixed spot counts only as a
// fallback.
void Player::Reset() {
    if (Targetter* t = targetter.Get()) t->ClearTarget();
    Hp = maxHp;
    if (Puppet* p = animatorPuppet.Get()) p->SetTrigger("Reborn");
    if (engine::GameObject* role = m_role.Get()) {
        engine::Transform* t = role->GetTransform();
        t->SetPositionAndRotation(kRebornPosition, engine::math::Euler(kRebornEuler));
        if (MapHexDataComponent* map = GameEntry::MapHexData)
            if (const TransformState* port = map->GetCurrentCityPortState())
                t->SetPositionAndRotation(port->Position, port->Rotation);
        // Speed left over from before death would otherwise carry the body away from the rebirth
        // point.
        if (auto* body = role->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3(0));
        // OnUpdate copies only the position from the body, so the new facing has to be set on the
        // hero here.
        GetTransform()->SetRotation(t->Rotation());
    }
    playerStatus = PlayerStatus::Idle;
    PlaySound("Reborn");
}

// ---- shooting ---------------------------------------------------------------------------------

void Player::shotBullet() {
    // The shot starts at the Muzzle component among the hero's children. Without one, neither
    // bullet nor flash is made.
    auto* muzzle = GetGameObject()->GetComponentInChildren<Muzzle>(true);
    if (!muzzle || !GameEntry::Event) return;
    engine::Transform* m = muzzle->GetTransform();
    // A fresh serial id for each bullet lets several be in flight at once as separate entities.
    auto bullet = std::make_shared<BulletEntityData>(EntityExtension::GenerateSerialId(),
                                                     static_cast<int>(EnumEntity::Bullet));
    bullet->Position = m->Position();
    bullet->Rotation = m->Rotation();
    bullet->bulletInfo.ownerEntityId = Id();
    // The factor is 1 without the equipment component. With Attack 12 and a factor of 2 the bullet
    // carries 24.
    const int doubled = GameEntry::PlayerEquip ? GameEntry::PlayerEquip->adEquipDouble() : 1;
    bullet->bulletInfo.damage = Attack * static_cast<float>(doubled);
    bullet->bulletInfo.ignoreMask = GetGameObject()->Layer();
    bullet->bulletInfo.speed = GameEntry::PlayerHero ? GameEntry::PlayerHero->bulletSpeed() : 42.f;
    // The aim is the value monsterPos holds at this moment. No monster is searched for here, so
    // the field must be set before the "fight" event comes.
    bullet->targetPosition = monsterPos;
    // The bullet is not created here: the event carries the logic's name and the data to whoever
    // shows entities. The flash below goes the same way.
    GameEntry::Event->Fire(this, ShowEntityInLevelEventArgs::Create("EntityBullet", bullet));

    auto flash = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(),
                                                      static_cast<int>(EnumEntity::PlayerAttWeaponFire));
    flash->Position = m->Position();
    flash->Rotation = m->Rotation();
    GameEntry::Event->Fire(this, ShowEntityInLevelEventArgs::Create("EntityParticleAutoHide", flash));
}

// ---- gathering --------------------------------------------------------------------------------

void Player::initGatherValue() {
    playerEquip(EnumFarmEquip::Harmmer);
    playerEquip(EnumFarmEquip::Fishingrod);
    playerEquip(EnumFarmEquip::Weapon);
    Subscribe();
}

void Player::playerEquip(EnumFarmEquip equipType) {
    if (!GameEntry::PlayerEquip || !GameEntry::Resource) return;
    const std::string path = GameEntry::PlayerEquip->getModelPath(equipType);
    if (path.empty()) return;
    // The load may finish after the hero is destroyed, so the callback holds a Ref that it can
    // test instead of a bare this.
    engine::Ref<Player> self(this);
    framework::LoadAssetCallbacks cb;
    cb.success = [self, equipType](const std::string&, const framework::Asset& asset, float, framework::UserData*) {
        Player* p = self.Get();
        Puppet* puppet = p ? p->animatorPuppet.Get() : nullptr;
        if (!puppet || !asset.prefab) return;
        // The prefab is stored in the slot of its tool before switchWeapon is called. A type
        // without a slot returns and switches nothing.
        switch (equipType) {
            case EnumFarmEquip::Harmmer: puppet->hammerGO = asset.prefab; break;
            case EnumFarmEquip::Fishingrod: puppet->rodGO = asset.prefab; break;
            case EnumFarmEquip::Weapon: puppet->fightGo = asset.prefab; break;
            default: return;
        }
        puppet->switchWeapon(equipType, asset.prefab.get(), true);
    };
    // A model that does not load leaves the tool as it was.
    cb.failure = [](const std::string&, const std::string&, framework::UserData*) {};
    GameEntry::Resource->LoadAsset(path, framework::AssetType::Prefab, Constant::AssetPriority::EntityAsset,
                                   std::move(cb));
}

void Player::equipModelChangeEvent(void*, const EquipModelChangeEventArgs& e) { playerEquip(e.equipType); }

// The first target in range decides the farming motion, which is kept in currentFarmotion and
// started on the puppet. With no target the previous motion stays and no clip is started.
void Player::StartGathering() {
    Targetter* t = targetter.Get();
    MatTargetable* first = t ? t->FirstTarget() : nullptr;
    if (!first) return;
    currentFarmotion = first->farmMotion;
    if (Puppet* p = animatorPuppet.Get()) p->StartFarm(currentFarmotion);
}

// Sends the whole list of targets in range, not just the first one that chose the motion. The
// event is fired even if the list is empty.
void Player::DoGather() {
    Targetter* t = targetter.Get();
    if (!t || !GameEntry::Event) return;
    auto info = std::make_shared<GatherInfo>(t->m_TargetsInRange);
    GameEntry::Event->Fire(this, GatherMatEventArgs::Create(std::move(info)));
}

void Player::fishWater() {
    Puppet* p = animatorPuppet.Get();
    if (!p || !GameEntry::Event) return;
    engine::Transform* model = p->GetTransform();
    auto splash = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(),
                                                       static_cast<int>(EnumEntity::ShuihuaParticle));
    // The splash lies 10 units ahead of the puppet model, whose facing can differ from the hero's
    // because FaceModelTowards turns the model alone.
    splash->Position = model->Position() + model->Forward() * 10.f;
    splash->Rotation = model->Rotation();
    GameEntry::Event->Fire(this, ShowEntityInLevelEventArgs::Create("EntityParticleAutoHide", splash));
}

void Player::PlayFarmEffect() {
    Targetter* t = targetter.Get();
    MatTargetable* first = t ? t->FirstTarget() : nullptr;
    if (!first) return;
    const BuildEntityInfo* info = first->buildEntityInfo();
    // A target without build info counts as None and so falls through to the plain hammering
    // sound.
    const EnumMaterial mat = info ? info->materid : EnumMaterial::None;
    switch (mat) {
        case EnumMaterial::Coral: PlaySound("FarmCoral"); break;
        case EnumMaterial::Wood: PlaySound("FarmWood"); break;
        case EnumMaterial::Stone:
        case EnumMaterial::Ice: PlaySound("FarmReef"); break;
        case EnumMaterial::Petrol: PlaySound("FarmPetrol"); break;
        case EnumMaterial::Coin: PlaySound("FarmCoin"); break;
        default: PlaySound("Hammering"); break;
    }
}

// Ties game effects to moments in the clips, so a hit lands when the animation shows it. "hammer"
// and "fish" gather without the material's sound that "farm" adds. Unknown names are ignored.
void Player::OnAnimationEvents(const std::string& eventName) {
    if (eventName == "farm") {
        DoGather();
        PlayFarmEffect();
    } else if (eventName == "hammer" || eventName == "fish") {
        DoGather();
    } else if (eventName == "fight") {
        shotBullet();
        PlaySound("Fighting");
    } else if (eventName == "fishWater") {
        fishWater();
        PlaySound("Fishing");
    } else if (eventName == "dead") {
        // The "dead" event moves the status on from Dead, so rebirth waits for the death clip to
        // reach it.
        playerStatus = PlayerStatus::Reborn;
    }
}

// ---- regions and boat -------------------------------------------------------------------------

void Player::InitLost() {
    // AreasChange then runs whenever the targetter reports a change of areas.
    if (Targetter* t = targetter.Get()) t->AddAreaListener(this, [this] { AreasChange(); });
    // Shown once: a second show of the hero keeps the items it already has.
    CustomBarCompent* custom = GameEntry::customBar;
    if (custom && !lostBar)
        if (engine::Transform* item = custom->showBar(0, nullptr)) lostBar = item->GetGameObject()->GetComponent<LostBar>();
    if (custom && !m_dialog) {
        auto follower = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), HeatBubbleType);
        follower->Follow = GetTransform();
        follower->Offset = engine::Vector3(0, 20, 0);
        m_dialog = custom->showBar(2, std::move(follower));
        if (engine::Transform* d = m_dialog.Get())
            if (UIItem* icon = d->GetGameObject()->GetComponentInChildren<UIItem>(true)) icon->loadLocalSprite("Image.Haore");
    }
    // Both items start hidden on every show, including the ones kept from an earlier show.
    HideLostBar();
    HideHot();
}

void Player::ShowHot() {
    if (engine::Transform* d = m_dialog.Get()) d->GetGameObject()->SetActive(true);
}

void Player::HideHot() {
    if (engine::Transform* d = m_dialog.Get()) d->GetGameObject()->SetActive(false);
}

void Player::ShowLostBar(float progress) {
    LostBar* bar = lostBar.Get();
    if (!bar) return;
    bar->GetGameObject()->SetActive(true);
    bar->GetTransform()->SetLocalScale(engine::Vector3(1));
    bar->GetTransform()->SetLocalPosition(engine::Vector3(0));
    bar->SetFill(progress);
}

void Player::HideLostBar() {
    LostBar* bar = lostBar.Get();
    if (!bar) return;
    bar->SetFill(0);
    bar->GetGameObject()->SetActive(false);
}

// The last area picks the music, while the first unlocked one becomes the current city. If the
// list holds an unlocked area followed by a locked one, the locked one's music plays but the city
// is the first. An empty list, or None at its end, leaves both as they were.
void Player::AreasChange() {
    Targetter* t = targetter.Get();
    if (!t) return;
    const std::vector<EnumCity>& areas = t->m_AreasInRange;
    if (!areas.empty() && areas.back() != EnumCity::None) {
        // The region's music takes over from the main theme.
        if (GameEntry::Sound) SoundExtension::PlayMusic(*GameEntry::Sound, EnumName(areas.back()), SoundExtension::TopPriority);
        if (MapHexDataComponent* map = GameEntry::MapHexData)
            for (EnumCity city : areas)
                if (map->IsCityUnlocked(city)) {
                    map->SetCurrentCity(city);
                    break;
                }
    }
    // The storm effect: the main camera's first child.
    engine::Transform* cam = nullptr;
    if (engine::Camera* main = engine::Camera::Main()) cam = main->GetTransform();
    if (!cam)
        if (engine::GameObject* go = engine::GameObject::Find("Main Camera")) cam = go->GetTransform();
    if (cam && cam->ChildCount() > 0) {
        // Worked out on every change, with an empty list too, so leaving the storm switches the
        // effect off. The storm area may stand anywhere in the list.
        const bool storm = std::find(areas.begin(), areas.end(), EnumCity::StormSea) != areas.end();
        cam->GetChild(0)->GetGameObject()->SetActive(storm);
    }
}

void Player::initShipModel() {
    // Forgetting the name makes showShipModel load again even if the path is the same as before.
    currentModelName.clear();
    showShipModel();
    if (GameEntry::Event) GameEntry::Event->Subscribe(this, &Player::playerActionEvent);
}

void Player::playerActionEvent(void*, const PlayerActionEventArgs& e) {
    // Raising the hero can change the model path, so the boat is looked up again. Other actions
    // are ignored.
    if (e.actionType == EnumActionType::UpHero) showShipModel();
}

void Player::showShipModel() {
    if (!GameEntry::PlayerHero || !GameEntry::Resource) return;
    const std::string path = GameEntry::PlayerHero->getModelPath();
    if (path.empty() || path == currentModelName) return;
    // Recorded when the load is asked for, not when it ends, so a second call with the same path
    // does not start a second load.
    currentModelName = path;
    // Numbers each request so that only the newest one counts. If model A is request 1 and model B
    // is request 2, A arriving late finds 2 in shipLoadSerial_ and is dropped, instead of
    // replacing B.
    const int serial = ++shipLoadSerial_;
    engine::Ref<Player> self(this);
    framework::LoadAssetCallbacks cb;
    cb.success = [self, serial](const std::string&, const framework::Asset& asset, float, framework::UserData*) {
        Player* p = self.Get();
        if (!p || !asset.prefab || serial != p->shipLoadSerial_) return;
        engine::World* world = p->GetGameObject()->GetWorld();
        // The old boat is removed only once the new prefab is there, so the hero is not left
        // without one while it loads.
        if (engine::GameObject* old = p->currentShip.Get()) world->Destroy(old);
        engine::Transform* anchor = p->shipPoint ? p->shipPoint.Get() : p->GetTransform();
        engine::GameObject* ship = world->Instantiate(*asset.prefab, anchor);
        if (ship) ship->GetTransform()->SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
        p->currentShip = ship;
    };
    cb.failure = [](const std::string&, const std::string&, framework::UserData*) {};
    GameEntry::Resource->LoadAsset(path, framework::AssetType::Prefab, Constant::AssetPriority::EntityAsset,
                                   std::move(cb));
}

// ---- tests of the world around ----------------------------------------------------------------

bool Player::IsInDecert() const {
    // A counted tile contact answers at once. The counters are zeroed in each physics step, so the
    // ray below settles the cases where none is recorded.
    if (MovingSphere* ms = movingSphere.Get(); ms && ms->m_contact_hex > 0) return true;
    const int layer = engine::LayerMask::NameToLayer(Constant::Layer::HexItem);
    if (layer < 0) return false;
    const engine::Transform* t = GetTransform();
    const engine::Vector3 up = t->Up();
    // The ray starts 1 unit above the hero and runs 10 down, so it reaches tiles up to 9 units
    // below. Starting higher keeps it from beginning inside the ground.
    return engine::Physics::Raycast(t->Position() + up, -up, 10.f, 1u << layer);
}

// Prefers the distance to the collider's surface, found by a ray no longer than attackRange, so a
// large monster counts as nearer than its centre. If the ray finds nothing, the distance to its
// puppet is used, or to the entity when it has no puppet.
float Player::MonsterDistance(EntityMonster& m) const {
    const engine::Vector3 from = GetTransform()->Position();
    const engine::Vector3 to = m.GetTransform()->Position();
    const int layer = engine::LayerMask::NameToLayer(Constant::Layer::Monster);
    const engine::Vector3 d = to - from;
    if (layer >= 0 && glm::length(d) > 0) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(from, glm::normalize(d), hit, attackRange, 1u << layer, true)) return hit.distance;
    }
    engine::Transform* body = m.puppet.Get();
    return glm::distance(body ? body->Position() : to, from);
}

// Returns the first valid monster in the group's order, which need not be the nearest. Distance is
// measured to the centre and must be strictly less than attackRange: at range 10, a monster
// exactly 10 away is passed over.
EntityMonster* Player::FindMonsterInRange() const {
    framework::EntityManager* em = GameEntry::Entity;
    framework::EntityGroup* group = em ? em->GetEntityGroup(std::string(Constant::EntityGroup::Monster)) : nullptr;
    if (!group) return nullptr;
    const engine::Vector3 self = GetTransform()->Position();
    for (framework::Entity* e : group->Entities()) {
        // Entities in the group whose logic is of another type give null here and are skipped.
        auto* m = dynamic_cast<EntityMonster*>(e->Logic());
        if (!m || !m->CheckValid()) continue;
        engine::Transform* body = m->puppet.Get();
        const engine::Vector3 at = body ? body->Position() : m->GetTransform()->Position();
        if (glm::distance(at, self) < attackRange) return m;
    }
    return nullptr;
}

// Turns the puppet model alone, keeping it upright. The height part of the direction is removed:
// from (0,100,0) towards (30,90,40) the difference is (30,-10,40), and the model looks along
// (30,0,40).
void Player::FaceModelTowards(engine::Vector3 target) const {
    Puppet* p = animatorPuppet.Get();
    if (!p) return;
    engine::Transform* model = p->GetTransform();
    const engine::Vector3 pos = model->Position();
    if (glm::length(pos) == 0) return;
    const engine::Vector3 n = glm::normalize(pos);
    const engine::Vector3 d = target - pos;
    const engine::Vector3 tangent = d - n * glm::dot(d, n);
    // A target straight above or below leaves no heading, so the model keeps its facing.
    if (glm::length(tangent) < 1e-4f) return;
    model->LookAt(pos + tangent, n);
}

}  // namespace Marova
