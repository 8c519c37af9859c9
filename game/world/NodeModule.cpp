/*
 * Registers the logic classes of the resource nodes and of the coral chip, and gives UtilsUtility
 * a function for showing particles that follow a transform.
 */
#include "game/world/NodeModule.h"

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "framework/base/LogicRegistry.h"
#include "game/data/UtilsUtility.h"
#include "game/world/CommonMat.h"
#include "game/world/Coral.h"
#include "game/world/CoralChip.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityParticle.h"
#include "game/world/Iceberg.h"
#include "game/world/Reef.h"

namespace Marova {

namespace {

// Stands and other row particles: a particle entity following t with t's rotation.
int ShowFollowingParticle(engine::Transform* t, int particleEntityType) {
    // Kept in a local because the data is moved away below, while the caller still gets the id of
    // the new entity.
    const int id = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<CoralChipEntityData>(id, particleEntityType, EnumCoralChipShowType::gather);
    // Without a transform the particle is still shown, with whatever pose the data starts with.
    if (t) {
        data->Follow = t;
        data->Position = t->Position();
        data->Rotation = t->Rotation();
    }
    EntityExtension::ShowEntity<EntityParticle>(std::move(data));
    return id;
}

}  // namespace

void RegisterNodeModule(engine::ComponentRegistry& registry) {
    (void)registry;
    framework::LogicRegistry::Register<Coral>();
    framework::LogicRegistry::Register<Reef>();
    framework::LogicRegistry::Register<Iceberg>();
    framework::LogicRegistry::Register<CommonMat>();
    framework::LogicRegistry::Register<CoralChip>();
    // Set only while empty, so a function installed earlier stays in place and a second call
    // changes nothing.
    if (!UtilsUtility::particleShower) UtilsUtility::particleShower = &ShowFollowingParticle;
}

}  // namespace Marova
