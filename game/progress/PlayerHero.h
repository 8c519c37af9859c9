#pragma once
// The hero's rank as the id of its HeroLevel row; the next rank is the next id. Saved as the
// plain integer "Player.Hero".
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/data/MaterialString.h"

namespace Marova {

class DRHeroLevel;

class PlayerHero : public engine::Component {
    MAROVA_COMPONENT(PlayerHero)
public:
    void initHero();
    int getHeroId() const { return heroId; }
    // The current row; a saved id without a row plays as rank 1 (one error line) and stays saved.
    const DRHeroLevel* getHeroData();
    static const DRHeroLevel* getHeroById(int id);
    const DRHeroLevel* getNextHeroData(const DRHeroLevel* now = nullptr) const;
    void updateHero(const DRHeroLevel& up);
    std::string getModelPath();
    float bulletSpeed() const { return _bulletSpeed; }
    // The material the next rank still lacks, with the amount an ad would grant when the row has one.
    void rankUpNotEnoughMat(MaterialItem& outMat) const;

private:
    std::int32_t heroId = 1;
    float _bulletSpeed = 42;
    std::int32_t reportedMissing_ = 0;
};

// Shared by the hero and the tools: the first entry of cost that the bag cannot pay, replaced by
// the ad grant of adMaterial for that material when listed. False when everything is held.
bool FirstLackingMaterial(const std::string& cost, const std::string& adMaterial, MaterialItem& outMat);

}  // namespace Marova
