#pragma once
// Stand-ins for the entity logics the world names but other subsystems bring (nodes, tiles, the
// hero): a probe logic registered under those names for one test, recording every record shown,
// and the DREntity rows and templates that let such shows complete.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../common/GameFixture.h"
#include "framework/base/LogicRegistry.h"
#include "game/world/EntityLogicEx.h"

namespace Marova::test {

class ProbeLogic : public EntityLogicEx {
    MAROVA_COMPONENT(ProbeLogic)
public:
    static std::vector<EntityDataPtr>& Shown() {
        static std::vector<EntityDataPtr> shown;
        return shown;
    }
    void OnShow(framework::UserData* userData) override {
        EntityLogicEx::OnShow(userData);
        Shown().push_back(m_EntityData);
    }
};

// Registers the probe under the given logic names; puts back what was there before.
class ProbeLogics {
public:
    explicit ProbeLogics(std::vector<std::string> names) {
        ProbeLogic::Shown().clear();
        for (auto& n : names) {
            saved_.emplace_back(n, framework::LogicRegistry::Find(n));
            framework::LogicRegistry::Register(n, &framework::MakeLogic<ProbeLogic>);
        }
    }
    ~ProbeLogics() {
        for (auto& [n, f] : saved_) framework::LogicRegistry::Register(n, f);
        ProbeLogic::Shown().clear();
    }
    ProbeLogics(const ProbeLogics&) = delete;
    ProbeLogics& operator=(const ProbeLogics&) = delete;

    // Shown records of one entity type, in show order.
    template <class T = EntityData>
    static std::vector<std::shared_ptr<T>> OfType(int typeId) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& d : ProbeLogic::Shown())
            if (d && d->TypeId == typeId) out.push_back(std::dynamic_pointer_cast<T>(d));
        return out;
    }

private:
    std::vector<std::pair<std::string, framework::LogicFactory>> saved_;
};

// A DREntity row and an empty template for each entity type, all in the group "World".
inline void AddEntityRows(GameFixture& game, const std::vector<std::pair<int, std::string>>& types) {
    std::string rows;
    for (auto& [id, name] : types) {
        rows += "\t" + std::to_string(id) + "\t" + name + "\t" + name + "\tWorld/" + name + "\tWorld\n";
        game.WriteAsset("Assets/Main/Entities/World/" + name + ".json", "{\"name\":\"" + name + "\"}");
    }
    game.AddRows("Entity", rows);
}

}  // namespace Marova::test
