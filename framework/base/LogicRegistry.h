#pragma once
// Entity and form logic types by name, so templates, tables and show requests can name a logic
// class ("EntityHexItem") and the managers can create it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace framework {

using LogicFactory = std::unique_ptr<engine::Component> (*)();

template <class T>
std::unique_ptr<engine::Component> MakeLogic() {
    return std::make_unique<T>();
}

class LogicRegistry {
public:
    template <class T>
    static void Register(const std::string& name) {
        Register(name, &MakeLogic<T>);
    }
    template <class T>
    static void Register() {
        Register(T::kTypeName, &MakeLogic<T>);
    }
    static void Register(const std::string& name, LogicFactory factory) { Table()[name] = factory; }
    static bool Has(const std::string& name) { return Table().count(name) != 0; }
    // Null when the name is not registered.
    static LogicFactory Find(const std::string& name) {
        auto it = Table().find(name);
        return it == Table().end() ? nullptr : it->second;
    }

private:
    static std::unordered_map<std::string, LogicFactory>& Table() {
        static std::unordered_map<std::string, LogicFactory> table;
        return table;
    }
};

}  // namespace framework
