#pragma once
// The game's static toolbox: clock and time formatting, number formatting, cached sprites,
// item-list views, particle and entity shortcuts, sphere vector helpers, layer tests and the
// packaged-file reader.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "framework/base/LogicRegistry.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"

namespace engine {
class GameObject;
class Image;
class Transform;
struct Sprite;
}  // namespace engine
namespace framework {
class UserData;
}

namespace Marova {

class UtilsUtility {
public:
    // Whole seconds since 1970-01-01 00:00 UTC, from the game's wall clock.
    static std::int64_t getUnixTime();
    // "hh:mm:ss" with at least two digits each; a negative limit shows as 00:00:00 (a countdown can pass
    // zero and the clock can be set back).
    static std::string getShowTime(std::int64_t limit);
    // "" below 0, the plain number below 1000, else thousands with one decimal and "k" (1500 -> "1.5k").
    static std::string formatNumber(std::int64_t number);
    static const std::array<engine::Color, 3>& enoughColors();
    static engine::Color enoughColor(bool enough, int enoughIdx);

    static engine::Vector3 ProjectTagnentVec(engine::Vector3 vec3, engine::Vector3 projNormal);
    static std::vector<engine::Vector3> BezierPath(engine::Vector3 startTrans, engine::Vector3 endTrans,
                                                   float centerCtl, int segmentNum);
    static engine::Vector3 GetBezierPoint(float t, engine::Vector3 start, engine::Vector3 center, engine::Vector3 end);

    static std::string GetLayerName(const engine::GameObject* ob);
    static bool IsInLayerMask(int layer, std::uint32_t layerMask);

    // Sprites stay cached by asset path for the whole run.
    static std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>>& SpritePool();
    // Puts the sprite of the texture at assetPath on image at its natural size: from the pool, or
    // once the texture has loaded (the first sprite made for a path is the one kept). A failed
    // load changes nothing.
    static void loadSprite(const std::string& assetPath, engine::Image* image);

    // Brings the views (UIItem children of itemList) in line with the items: a view per material,
    // reused when one shows it already, else made from propIns; views left over are destroyed.
    static void fillMaterialList(engine::GameObject* propIns, engine::Transform* itemList,
                                 const std::map<EnumMaterial, MaterialItem>& allItems);
    static void fillMaterialList(engine::GameObject* propIns, engine::Transform* itemList,
                                 const std::vector<MaterialItem>& allItems);

    // Shows the particle of the EntityParticle row (EntityId, ParticleType, EntityIDType) following t;
    // the entity's serial id, or 0 when no row matches or nothing can show it.
    static int showParticle(engine::Transform* t, int type, int ptype, int entityType);
    // How a particle entity is shown (fresh serial id, chip data in gather mode, following t with
    // its rotation); set by the entity model. Returns the serial id.
    using ParticleShower = std::function<int(engine::Transform* t, int particleEntityType)>;
    static ParticleShower particleShower;

    // Shows an entity of logic T from an explicit asset in the group "Particle" (made when
    // missing), with the record's id and the record as user data.
    template <class T, class Data>
    static bool ShowEntityWithAsset(Data* data, const std::string& assetpath) {
        if (!data) return false;
        return ShowEntityWithAsset(EntityIdOf(*data), &framework::MakeLogic<T>, data, assetpath);
    }
    static bool ShowEntityWithAsset(int entityId, framework::LogicFactory logic, framework::UserData* data,
                                    const std::string& assetpath);

    // The first physics hit on the way from position to the origin, or position itself.
    static engine::Vector3 ProjectToSphere(engine::Vector3 position);

    // The whole text of a packaged file, or nothing when it cannot be read (logs "read file" + path).
    static std::optional<std::string> ReadFileAsJsonStr(const std::string& path);

private:
    template <class D>
    static int EntityIdOf(const D& d) {
        if constexpr (requires { d.Id(); })
            return d.Id();
        else
            return d.Id;
    }
};

}  // namespace Marova
