#pragma once
// City buildings, shops and docks: tell the signs and offers when the hero arrives or leaves,
// light the building, and play the produce animation when the city's exchange delivers.
#include "game/world/EntityTriggerable.h"

namespace Marova {

class PlayerExChangeEventArgs;

class City : public EntityTriggerable {
    MAROVA_COMPONENT(City)
public:
    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnDestroy() override;
    void TriggerEnter(engine::Collider* collider) override;
    void TriggerExit(engine::Collider* collider) override;

    int getBuildId() const { return m_buildId; }
    void showLight(int lightType);
    void showProduce(void* sender, const PlayerExChangeEventArgs& e);

    int m_buildId = 0;

private:
    CityEntityData* CityData() const { return static_cast<CityEntityData*>(m_EntityData.get()); }
    bool subscribed_ = false;
};

}  // namespace Marova
