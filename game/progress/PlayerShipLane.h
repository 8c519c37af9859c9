#pragma once
// Ship lanes between unlocked cities: each lane yields its income per trip time, up to one hour's
// worth since its last production, into the lane store until the player collects it. Lane ships
// sail their routes in the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"

namespace engine {
class GameObject;
}

namespace Marova {

class DRShipLane;

class ShipLane {
public:
    static constexpr std::int32_t MaxProduceSeconds = 3600;

    ShipLane() = default;
    ShipLane(std::int32_t id, std::int32_t unlockTime, std::int32_t lastProduceTime)
        : id_(id), unlockTime_(unlockTime), lastProduceTime_(lastProduceTime) {}
    std::int32_t id() const { return id_; }
    std::int32_t unlockTime() const { return unlockTime_; }
    std::int32_t lastProduceTime() const { return lastProduceTime_; }
    // Producing seconds: capped at an hour, and none while the clock reads earlier.
    std::int32_t getProductTime() const;
    void produce();

private:
    std::int32_t id_ = 0;
    std::int32_t unlockTime_ = 0;
    std::int32_t lastProduceTime_ = 0;
};

class PlayerShipLane : public engine::Component {
    MAROVA_COMPONENT(PlayerShipLane)
public:
    static constexpr std::string_view WayRootName = "ShipLineWayRoot";
    using Bag = std::vector<std::unique_ptr<MaterialItem>>;

    void initShipLane();
    void initUnLockWay();
    void doUnLockWay(std::int32_t lineId);

    static const DRShipLane* getShipLine(EnumCity city1, EnumCity city2);
    static const DRShipLane* getShipLineById(std::int32_t id);
    static std::vector<const DRShipLane*> getCityShipLane(EnumCity cityId);
    const std::vector<ShipLane>& getUnLockShipLane() const { return shipLines; }
    bool LaneIsLock(EnumCity city1, EnumCity city2) const;
    bool unLockShipLine(EnumCity cityId1, EnumCity cityId2);

    bool AddMaterial(EnumMaterial materialId, std::int32_t number);
    // Adds one lane's output for that many seconds to outMat; see the lane tick.
    bool getLineProduce(const DRShipLane& line, float speedValue, float inComeValue, float seconds,
                        std::vector<MaterialItem>& outMat, bool produce);
    bool produceAllLane();
    std::vector<MaterialItem> getCityLanesProduce(EnumCity cityId, float seconds);
    // The collection, multiplied; none when the lane store is empty.
    std::unique_ptr<std::vector<MaterialItem>> getLaneMatial(std::int32_t multiple);

    void removeTimeMat(EnumMaterial matid);
    void clearTimeMaterial() { timeMaterials.clear(); }
    const Bag& getAllTimeMaterial() const { return timeMaterials; }
    const Bag& getAllMaterial() const { return materials; }
    std::int32_t playerGetMatTime() const { return playerGetMatTime_; }
    const std::vector<std::string>& UnLockShipLinesWay() const { return unLockShipLinesWay; }

private:
    ShipLane* FindLane(std::int32_t id);
    // The lane's row, or null with one error line per lane (the lane stays saved).
    const DRShipLane* LaneRow(std::int32_t id);
    void SaveLanes();
    void SaveStore();

    std::vector<ShipLane> shipLines;
    Bag materials;
    Bag timeMaterials;
    std::vector<std::string> unLockShipLinesWay;
    std::int32_t playerGetMatTime_ = 0;
    engine::Ref<engine::GameObject> wayRoot_;
    std::vector<std::int32_t> reported_;
    std::vector<MaterialItem> produceScratch_;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
