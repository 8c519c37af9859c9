/*
 * Builds a list of effect components from JSON: each entry is created by type name, filled by
 * Read, then offered to Add, which refuses a type name already present. A null profile means the
 * list itself was missing or not an array; an empty array gives an empty profile.
 */
#include "engine/pipeline/VolumeProfile.h"

#include "engine/core/Log.h"

namespace engine {

VolumeComponent* VolumeProfile::Find(std::string_view typeName) const {
    for (auto& c : components_)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

bool VolumeProfile::Add(std::unique_ptr<VolumeComponent> c) {
    if (!c || Find(c->TypeName())) return false;
    components_.push_back(std::move(c));
    return true;
}

std::shared_ptr<VolumeProfile> VolumeProfile::FromJson(const json::Value& v, const std::string& source) {
    auto profile = std::make_shared<VolumeProfile>();
    const json::Value* list = v.IsObject() ? json::Member(v, "components") : nullptr;
    if (!list || !list->IsArray()) {
        Log::Error(source + ": volume profile: expected {\"components\": [...]}");
        return nullptr;
    }
    for (const auto& cv : list->GetArray()) {
        std::string type = json::GetString(cv, "type");
        auto c = VolumeComponentRegistry::Create(type, source);
        if (!c) continue;  // logged; the rest of the profile still applies
        // A false result does not drop the component: the parameters that did read stay in the
        // profile.
        c->Read(cv, source);
        if (!profile->Add(std::move(c))) Log::Error(source + ": volume profile lists '" + type + "' twice; the first is kept");
    }
    return profile;
}

}  // namespace engine
