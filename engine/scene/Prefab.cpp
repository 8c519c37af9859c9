/*
 * Parses template and scene JSON into shared Prefab documents and resolves the object references
 * inside them. FromFile reads the bytes and leaves parsing to FromText; both return null on
 * failure and fill error if the caller passed one. RefLater only queues a callback through Defer,
 * and the path is looked up by Resolve when that callback runs.
 */
#include "engine/scene/Prefab.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::FromText(const std::string& text, const std::string& sourceName, std::string* error) {
    auto doc = std::make_shared<json::Document>();
    std::string err;
    if (!json::Parse(text, *doc, &err)) {
        if (error) *error = sourceName + ": " + err;
        return nullptr;
    }
    if (!doc->IsObject()) {
        if (error) *error = sourceName + ": expected a JSON object at the top";
        return nullptr;
    }
    auto p = std::make_shared<Prefab>();
    p->doc_ = std::move(doc);
    p->source_ = sourceName;
    return p;
}

std::shared_ptr<Prefab> Prefab::FromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the file";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), path, error);
}

// A top-level "objects" member alone decides this, and RootNode relies on it.
bool Prefab::IsScene() const { return doc_ && json::Member(*doc_, "objects") != nullptr; }
const json::Value* Prefab::RootNode() const { return IsScene() ? nullptr : doc_.get(); }

GameObject* LoadContext::Resolve(const std::string& path) const {
    if (path.empty()) return nullptr;
    // "/role/puppet" goes to the world as "role/puppet", so absolute paths resolve even without a
    // root.
    if (path[0] == '/') return World::Current()->Find(std::string_view(path).substr(1));
    if (!root_) return nullptr;
    if (path == ".") return root_;
    Transform* t = root_->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void LoadContext::RefLater(const json::Value& v, const char* member, std::function<void(GameObject*)> fn) {
    auto* m = json::Member(v, member);
    if (!m || !m->IsString()) return;
    // Copied because the callback runs after this call returns and should not depend on the JSON
    // value.
    std::string path = m->GetString();
    Defer([path, fn = std::move(fn)](LoadContext& ctx) {
        GameObject* g = ctx.Resolve(path);
        if (!g) Log::Error(ctx.SourceName() + ": reference \"" + path + "\" names no object");
        fn(g);
    });
}

}  // namespace engine
