/*
 * OnInit shapes the building's colliders from its generator's marker, and OnShow takes the build
 * id from the entity data and opens the sign and light that suit the type. From then on the
 * building reacts to events: hero contacts are passed on as arrive and leave events, and exchange
 * deliveries reach showProduce. The build id set in OnShow ties these together, as the signs, the
 * events and the table lookups use it.
 */
#include "game/world/City.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "game/data/WorldRows.h"
#include "game/progress/PlayerCity.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/CitySignComponent.h"
#include "game/world/DockSignComponent.h"
#include "game/world/EntityAnimation.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityParticle.h"
#include "game/world/ShopSignComponent.h"

namespace Marova {

namespace {
constexpr int kDock = static_cast<int>(EnumEntity::Dock);
constexpr int kShop = static_cast<int>(EnumEntity::Shop);
constexpr int kCity = static_cast<int>(EnumEntity::City);
constexpr int kDockLight = static_cast<int>(EnumEntity::dockLightParticle);
constexpr int kCityLight = static_cast<int>(EnumEntity::JianzhuLightParticle);
constexpr int kProduceAnim = 110;    // ParticleType of the exchange's produce animation
constexpr int kCityEntityType = 2;   // EntityIDType: EntityId names a city
}  // namespace

void City::OnInit(framework::UserData* userData) {
    EntityTriggerable::OnInit(userData);
    auto* data = dynamic_cast<CityEntityData*>(userData);
    engine::GameObject* target = data ? data->target.Get() : nullptr;
    auto* source = target ? target->GetComponent<engine::CapsuleCollider>() : nullptr;
    // Without city data, a target or a capsule on it, the building keeps the collider shape it
    // came with.
    if (!source) return;
    // The generator's marker carries the authored capsule; the building and its wider reach
    // trigger (first child) take its shape.
    if (auto* own = GetGameObject()->GetComponent<engine::CapsuleCollider>()) {
        own->SetCenter(source->Center());
        own->SetRadius(source->Radius());
        own->SetHeight(source->Height());
    }
    engine::Transform* t = GetGameObject()->GetTransform();
    if (t->ChildCount() > 0)
        if (auto* reach = t->GetChild(0)->GetGameObject()->GetComponent<engine::CapsuleCollider>()) {
            reach->SetCenter(source->Center());
            // Only the radius grows: an authored radius of 2 gives a reach of 2.4 at the same
            // centre and height.
            reach->SetRadius(source->Radius() * 1.2f);
            reach->SetHeight(source->Height());
        }
    // This has to come last, since both copies above read from the marker's capsule. A later
    // OnInit with the same marker finds no capsule and leaves the shapes alone.
    engine::World::Current()->Destroy(source);
}

void City::OnShow(framework::UserData* userData) {
    EntityTriggerable::OnShow(userData);
    auto* data = dynamic_cast<CityEntityData*>(userData);
    // Data of another type drops the stored entity data and ends here, without a sign, a light or
    // a subscription.
    if (!data) {
        m_EntityData.reset();
        return;
    }
    m_buildId = data->m_buildId;
    if (TypeId() == kDock) {
        if (GameEntry::dockSignBar) GameEntry::dockSignBar->showSign(this, m_buildId);
        showLight(kDockLight);
    } else if (TypeId() == kShop) {
        if (GameEntry::shopSignBar) GameEntry::shopSignBar->showSign(this, m_buildId);
    } else if (TypeId() == kCity) {
        if (GameEntry::citySingBar) {
            GameEntry::citySingBar->showCityExchange(this, m_buildId);
            GameEntry::citySingBar->unLockCity(m_buildId);
        }
        showLight(kCityLight);
    }
    // The flag keeps a building that is shown again from subscribing twice, which would run
    // showProduce twice for one delivery.
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &City::showProduce);
        subscribed_ = true;
    }
}

void City::OnDestroy() {
    // The subscription is bound to this object, so it has to end before the object goes; the flag
    // makes a repeated call harmless.
    if (subscribed_ && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &City::showProduce);
    subscribed_ = false;
    EntityTriggerable::OnDestroy();
}

void City::TriggerEnter(engine::Collider* collider) {
    // Contacts from anything but the hero are ignored, so other entities passing through do not
    // raise arrive events.
    if (!IsHero(collider) || !GameEntry::Event) return;
    GameEntry::Event->Fire(this, UserArriveBuildEventArgs::Create(Id(), static_cast<EnumEntity>(TypeId()), m_buildId));
}

void City::TriggerExit(engine::Collider* collider) {
    if (!IsHero(collider) || !GameEntry::Event) return;
    GameEntry::Event->Fire(this, UserLeaveBuildEventArgs::Create(Id(), static_cast<EnumEntity>(TypeId()), m_buildId));
}

void City::showLight(int lightType) {
    // The light is an entity of its own, with its own serial id. It takes the building's pose at
    // this moment and is not tied to later moves.
    auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), lightType);
    data->Position = GetGameObject()->GetTransform()->Position();
    data->Rotation = GetGameObject()->GetTransform()->Rotation();
    EntityExtension::ShowEntity<EntityParticle>(std::move(data));
}

void City::showProduce(void*, const PlayerExChangeEventArgs& e) {
    // The event does not name a building, so each subscribed one filters for itself: it must be a
    // city, the amount must be positive, and the material must be the one this city exchanges.
    if (TypeId() != kCity || e.number <= 0 || !GameEntry::DataTable) return;
    const DRCity* city = PlayerCity::getCityById(m_buildId);
    if (!city || static_cast<int>(e.matierId) != city->ExchangeMatID()) return;
    auto* particles = GameEntry::DataTable->GetDataTable<DREntityParticle>();
    const DREntityParticle* row = particles ? particles->GetDataRow([&](const DREntityParticle& p) {
        // All three columns must agree. For build id 3, that is the row with EntityId 3,
        // EntityIDType 2 and ParticleType 110; its ParticleId then becomes the type id of the
        // animation entity. Without such a row nothing is played.
        return p.EntityId() == m_buildId && p.EntityIDType() == kCityEntityType && p.ParticleType() == kProduceAnim;
    })
                                            : nullptr;
    if (!row) return;
    auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), row->ParticleId());
    data->Position = GetGameObject()->GetTransform()->Position();
    data->Rotation = GetGameObject()->GetTransform()->Rotation();
    EntityExtension::ShowEntity<EntityAnimation>(std::move(data));
}

}  // namespace Marova
