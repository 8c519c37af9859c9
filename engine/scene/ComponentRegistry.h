#pragma once
// Maps component type names (as written in templates and scenes) to factories.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T> void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    void Register(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
    bool Has(std::string_view name) const { return factories_.count(std::string(name)) != 0; }
    // A type without a factory becomes a PlaceholderComponent; one information line per type.
    std::unique_ptr<Component> Create(const std::string& name);

private:
    std::unordered_map<std::string, Factory> factories_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
