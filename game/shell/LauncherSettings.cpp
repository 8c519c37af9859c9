/*
 * Turns lists read from scene data into UI groups, sound groups and a running procedure machine. A
 * static table pairs each procedure name with functions that build and start that type, so a
 * string in the scene can select a C++ class. Read fills the lists, Awake adds the groups that do
 * not exist yet, and the first Update builds the machine and starts the first listed procedure.
 */
#include "game/shell/LauncherSettings.h"

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedurePreload.h"

namespace Marova {

namespace {
struct ProcedureKind {
    const char* name;
    std::unique_ptr<framework::ProcedureBase> (*make)();
    bool (*start)(framework::ProcedureManager&);
};

template <class T>
ProcedureKind Kind() {
    // Neither lambda captures anything, so both convert to plain function pointers. StartProcedure
    // needs its type at compile time; the second lambda keeps that type for a name found at run
    // time.
    return {T::kName, [] { return std::unique_ptr<framework::ProcedureBase>(std::make_unique<T>()); },
            [](framework::ProcedureManager& m) { return m.StartProcedure<T>(); }};
}

const std::vector<ProcedureKind>& Kinds() {
    static const std::vector<ProcedureKind> kinds = {Kind<ProcedureLaunch>(),        Kind<ProcedureSplash>(),
                                                     Kind<ProcedureInitResources>(), Kind<ProcedurePreload>(),
                                                     Kind<ProcedureLoading>(),       Kind<ProcedureMain>()};
    return kinds;
}

// Points into the static table, so the result stays valid; null for an unknown name.
const ProcedureKind* FindKind(const std::string& name) {
    for (const auto& k : Kinds())
        if (name == k.name) return &k;
    return nullptr;
}

// Appends to out without clearing it. A missing or non-array member adds nothing, entries that are
// not objects are skipped, and an absent number becomes 0.
void ReadGroups(const engine::json::Value& v, const char* member, const char* valueName,
                std::vector<LauncherSettings::Group>& out) {
    const engine::json::Value* arr = engine::json::Member(v, member);
    if (!arr || !arr->IsArray()) return;
    for (const auto& g : arr->GetArray()) {
        if (!g.IsObject()) continue;
        out.push_back({engine::json::GetString(g, "name"), engine::json::GetInt(g, valueName, 0)});
    }
}
}  // namespace

bool LauncherSettings::IsKnownProcedure(const std::string& name) { return FindKind(name) != nullptr; }

void LauncherSettings::Read(const engine::json::Value& v, engine::LoadContext& ctx) {
    if (const engine::json::Value* arr = engine::json::Member(v, "procedures"); arr && arr->IsArray())
        for (const auto& p : arr->GetArray())
            if (p.IsString()) procedures.emplace_back(p.GetString());
    ReadGroups(v, "uiGroups", "depth", uiGroups);
    ReadGroups(v, "soundGroups", "agents", soundGroups);
    // Unknown names are reported but stay in the list; StartProcedures skips them later.
    for (const std::string& p : procedures)
        if (!IsKnownProcedure(p)) engine::Log::Error(ctx.SourceName() + ": LauncherSettings names an unknown procedure '" + p + "'");
}

void LauncherSettings::Awake() {
    engine::World* w = GetGameObject()->GetWorld();
    if (auto* ui = w->GetSystem<framework::UIManager>())
        for (const Group& g : uiGroups)
            if (!ui->HasUIGroup(g.name)) ui->AddUIGroup(g.name, g.value);
    // A count of 0 or less becomes 1, so an entry without "agents" still gets one agent.
    if (auto* sound = w->GetSystem<framework::SoundSystem>())
        for (const Group& g : soundGroups)
            if (!sound->Manager().HasSoundGroup(g.name)) sound->Manager().AddSoundGroup(g.name, g.value > 0 ? g.value : 1);
}

void LauncherSettings::Update() {
    if (!started_) StartProcedures();
}

void LauncherSettings::StartProcedures() {
    // Set before the checks, so a failed start is logged once and not tried again every frame.
    started_ = true;
    engine::World* w = GetGameObject()->GetWorld();
    auto* machine = w->GetSystem<framework::ProcedureManager>();
    auto* fsms = w->GetSystem<framework::FsmManager>();
    if (!machine || !fsms || procedures.empty()) {
        engine::Log::Error("LauncherSettings: no procedure machine or no procedures to run");
        return;
    }
    std::vector<std::unique_ptr<framework::ProcedureBase>> list;
    for (const std::string& name : procedures)
        if (const ProcedureKind* k = FindKind(name)) list.push_back(k->make());
    // Looked up by the first name, not taken from the built list: with {"X", "ProcedureLaunch"}
    // the list holds one procedure, yet first is null and nothing starts.
    const ProcedureKind* first = FindKind(procedures.front());
    if (!first || !machine->Initialize(*fsms, std::move(list))) {
        engine::Log::Error("LauncherSettings: the procedure machine could not be built");
        return;
    }
    first->start(*machine);
}

}  // namespace Marova
