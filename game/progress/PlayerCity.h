#pragma once
// Unlocked cities in unlock order, and the levels of each city's four properties. A property
// without a stored level is at level 1; values come from the CityPropLevel rows.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"

namespace Marova {

class DRCity;
class DRCityPropLevel;

class PlayerCity : public engine::Component {
    MAROVA_COMPONENT(PlayerCity)
public:
    using PropLevels = std::vector<std::pair<EnumCityProp, std::int32_t>>;

    void initCity();
    int getCityPropLevel(EnumCity cityId, EnumCityProp propId) const;
    static const DRCityPropLevel* getCityPropLvelInfo(EnumCity cityId, EnumCityProp propId, int level);
    float getCityPropValue(EnumCity cityId, EnumCityProp propId) const;
    bool upGradeCity(EnumCity cityId, EnumCityProp propId);
    bool unLockCity(EnumCity cityId);
    bool cityIsUnLock(EnumCity cityId) const;
    const std::vector<EnumCity>& getUnLockCitys() const { return unLockCitys; }
    static const DRCity* getCityData(EnumCity cityId);
    static const DRCity* getCityById(int id) { return getCityData(static_cast<EnumCity>(id)); }

    std::vector<EnumCity> unLockCitys;

private:
    PropLevels* Levels(EnumCity cityId);
    const PropLevels* Levels(EnumCity cityId) const;
    void SaveCityData();
    void SaveUnlocked();

    std::vector<std::pair<EnumCity, PropLevels>> cityData;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
