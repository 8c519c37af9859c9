#pragma once
// Templates and scenes are JSON object trees:
//   { "name": "Boat", "layer": "jiaose", "active": true, "tag": "Untagged",
//     "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z], "scale": [x,y,z],
//     "components": [ { "type": "BoxCollider", "size": [1,1,1], "target": "role/puppet" } ],
//     "children": [ ... ] }
// A scene file is { "scene": "Main", "layers": {"6": "jiaose"}, "objects": [ ...roots... ] }.
// References inside a template are paths relative to the template root ("role/puppet"), or absolute
// scene paths with a leading "/".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Prefab {
public:
    Prefab() = default;
    // Parses text; returns null with an error naming the source on failure.
    static std::shared_ptr<Prefab> FromText(const std::string& text, const std::string& sourceName, std::string* error);
    static std::shared_ptr<Prefab> FromFile(const std::string& path, std::string* error);

    const json::Document& Doc() const { return *doc_; }
    const std::shared_ptr<const json::Document>& SharedDoc() const { return doc_; }
    const std::string& SourceName() const { return source_; }
    // The root object node of a template (for a scene file: nullptr, use Objects()).
    const json::Value* RootNode() const;
    bool IsScene() const;

private:
    std::shared_ptr<const json::Document> doc_;
    std::string source_;
};

// Passed to Component::Read. Object references resolve after the whole tree exists.
class LoadContext {
public:
    GameObject* Root() const { return root_; }
    const std::string& SourceName() const { return source_; }
    // Resolves a path relative to the template root (or absolute with "/"); null when missing.
    GameObject* Resolve(const std::string& path) const;
    // Calls fn with the object at v[member] (a path string) once the tree is built; missing
    // members are skipped, unresolvable paths give null (and an error line naming the source).
    void RefLater(const json::Value& v, const char* member, std::function<void(GameObject*)> fn);
    void Defer(std::function<void(LoadContext&)> fn) { deferred_.push_back(std::move(fn)); }

private:
    friend class World;
    GameObject* root_ = nullptr;
    std::string source_;
    std::vector<std::function<void(LoadContext&)>> deferred_;
};

}  // namespace engine
