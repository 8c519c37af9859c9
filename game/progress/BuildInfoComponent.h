#pragma once
// Stock of every resource node, by the node's object name: what can still be gathered, its limit
// and when it was last gathered. An emptied node refills after its renew interval, shortened by
// its city's Renew property.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/world/OrderedMap.h"

namespace engine {
class GameObject;
}

namespace Marova {

class DRBuild;

struct BuildEntityInfo {
    EnumCity cityId = EnumCity::None;
    std::int32_t buildid = 0;
    EnumMaterial materid = EnumMaterial::None;
    std::int32_t stockUp = 0;
    std::int32_t stock = 0;
    std::int32_t lastGatherTime = 0;
};

class BuildInfoComponent : public engine::Component {
    MAROVA_COMPONENT(BuildInfoComponent)
public:
    void initBuilds();
    // The node's record, made on first sight and kept in step with its Build row; null when the
    // row does not exist (logged once).
    BuildEntityInfo* loadInfo(std::int32_t entityId, const engine::GameObject* entity, EnumCity cityId);
    BuildEntityInfo* loadInfo(std::int32_t entityId, std::string_view entityName, EnumCity cityId);
    int needRank(std::string_view entityName);
    int gatherBuild(std::string_view entityName, std::int32_t value);
    bool restock();

    const BuildEntityInfo* GetInfo(std::string_view entityName) const { return data.Find(entityName); }
    const DRBuild* GetBuildRow(std::int32_t id);

private:
    void Save();

    OrderedMap<BuildEntityInfo> data;
    std::unordered_map<std::int32_t, const DRBuild*> drBuild;
    std::unordered_map<std::int32_t, bool> reported_;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
