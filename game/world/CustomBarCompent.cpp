/*
 * Makes bar items by copying templates named in the scene data. Read sizes the list at once and
 * fills it later, when the paths can be resolved; showBar then copies a template under the root
 * and, given an owner, has a FollowBarItem follow it. Copies are not kept here.
 */
#include "game/world/CustomBarCompent.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/world/FollowBarItem.h"

namespace Marova {

void CustomBarCompent::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    BaseBarComponent::Read(value, ctx);
    templates.clear();
    auto it = value.FindMember("templates");
    if (it == value.MemberEnd() || !it->value.IsArray()) return;
    const auto& list = it->value;
    // The list gets its full size before the deferred calls run, because each writes to its own
    // index. An entry that is not a string or does not resolve stays empty, so the indices of the
    // others do not shift.
    templates.resize(list.Size());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (!list[i].IsString()) continue;
        const std::string path = list[i].GetString();
        ctx.Defer([this, i, path](engine::LoadContext& c) {
            engine::GameObject* go = c.Resolve(path);
            if (!go) engine::Log::Error(c.SourceName() + ": customBar template " + path + " not found");
            templates[i] = go;
        });
    }
}

engine::Transform* CustomBarCompent::showBar(int tmpIdx, std::shared_ptr<EntityDataFollower> owner) {
    if (tmpIdx < 0 || tmpIdx >= static_cast<int>(templates.size())) return nullptr;
    // An empty slot passes the range check and is turned away by the overload below, which returns
    // null.
    return showBar(templates[static_cast<size_t>(tmpIdx)].Get(), std::move(owner));
}

engine::Transform* CustomBarCompent::showBar(engine::GameObject* tmpl, std::shared_ptr<EntityDataFollower> owner) {
    engine::Transform* root = instanceRoot.Get();
    engine::World* world = engine::World::Current();
    if (!tmpl || !root || !world) return nullptr;
    engine::GameObject* copy = world->Instantiate(tmpl, root, false);
    if (!copy) return nullptr;
    copy->SetActive(true);
    if (owner) {
        // A FollowBarItem that came with the template is reused, so the copy does not get a second
        // one.
        auto* follow = copy->GetComponent<FollowBarItem>();
        if (!follow) follow = copy->AddComponent<FollowBarItem>();
        follow->Init(std::move(owner), m_CachedCanvas.Get());
    }
    return copy->GetTransform();
}

}  // namespace Marova
