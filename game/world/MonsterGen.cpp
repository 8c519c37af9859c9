/*
 * Shows the configured monster at the generator's place and prepares the surface it patrols.
 * GenEntity first needs a DRMonster row for monsterId, then shows the entity, bakes the surface if
 * it has no data yet, and starts a routine that rebuilds it a second later.
 */
#include "game/world/MonsterGen.h"

#include <memory>

#include "engine/mesh/MeshRenderer.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/routine/Routine.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/CombatRows.h"
#include "game/shell/GameEntry.h"
#include "game/world/EntityExtension.h"

namespace Marova {

namespace {

constexpr EnumEntry kMonsterEntities[] = {
    {0, "None"},   {109, "Pirate"},   {150, "Snakehead"}, {151, "Shark"},
    {152, "Octopus"}, {153, "Godzilla"}, {154, "DevilRay"},
};

engine::Routine RebuildSurfaceLater(MonsterGen* gen) {
    // The surface is looked up after the wait, so the rebuild uses what the object carries by
    // then, and an object without one simply ends the routine.
    co_await engine::Wait(1.f);
    if (auto* surface = gen->GetComponent<engine::NavMeshSurface>()) surface->BuildNavMesh();
}

}  // namespace

std::span<const EnumEntry> MonsterGen::MonsterEntityEntries() { return kMonsterEntities; }

void MonsterGen::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GenBase::Read(value, ctx);
    GenValues::ReadEnum(value, "monsterId", monsterId, *this, ctx);
    GenValues::ReadEnum(value, "monsterEntity", MonsterEntityEntries(), monsterEntity, *this, ctx);
}

// The marker is for authoring only.
void MonsterGen::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void MonsterGen::GenEntity(std::int32_t cityId) {
    auto data = std::make_shared<MonsterEntityData>(EntityExtension::GenerateSerialId(), static_cast<int>(monsterEntity));
    PlaceAt(*data);
    data->DataId = static_cast<std::int32_t>(monsterId);
    data->target = GetGameObject();
    data->mapId = cityId;
    const DRMonster* row = nullptr;
    if (GameEntry::DataTable)
        if (auto* table = GameEntry::DataTable->GetDataTable<DRMonster>()) row = table->GetDataRow(data->DataId);
    // The row stays null when the table manager, the table or the row is missing. Nothing is shown
    // then, and the surface is neither baked nor rebuilt.
    if (!row) return;
    data->monsterInfo = row;
    // Pirate alone has its own logic; the other values, None included, use EntityMonster.
    EntityExtension::ShowEntityIfKnown(monsterEntity == MonsterEntity::Pirate ? "EntityPirate" : "EntityMonster",
                                       std::move(data));
    // A part revealed late (the last sea is placed seconds after the start) would leave its
    // monster standing off any surface until the rebuild below: bake the first one right away.
    if (auto* surface = GetComponent<engine::NavMeshSurface>(); surface && !surface->HasData()) surface->BuildNavMesh();
    // Started even when the surface was baked just above, so such a surface is built twice.
    StartRoutine(RebuildSurfaceLater(this));
}

}  // namespace Marova
