#pragma once
// The node logic shared by coral, reefs, icebergs, wood and oil: takes over the generator's scene
// model and its capsule, shows fewer model parts as the stock falls, lifts its colliders out of
// the hero's reach when empty, and shows each hit (shake, chips, burst) and each restock (regrowth).
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/world/EntityData.h"
#include "game/world/MatTargetable.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Marova {

class BuildRestockEventArgs;
class DREntityParticle;

class Coral : public MatTargetable {
    MAROVA_COMPONENT(Coral)
public:
    static constexpr int kStandParticle = 111;      // ParticleType Stand
    static constexpr int kGatherChipParticle = 108;  // ParticleType GatherChip
    static constexpr int kBombParticle = 102;        // ParticleType Bomb
    static constexpr float kLiftedHeight = 100;      // empty nodes move their colliders this far up
    static constexpr float kRegrowSeconds = 1.5f;
    static constexpr float kStandRetrySeconds = 0.2f;

    std::shared_ptr<MatEntityData> entityData;
    int standEntityID = 0;  // 0: the node has no stand
    // Parts switched by stock, in switching order; the last ones stay longest.
    std::vector<engine::Ref<engine::Transform>> matItem;

    void OnInit(framework::UserData* userData) override;
    void OnDestroy() override;

    bool BeGathered() override;

    virtual void initMatItem();
    virtual void InitColliderAndEquip();
    virtual void restock(void* sender, const BuildRestockEventArgs& e);
    virtual void showChip();
    virtual void UpdateMatParts();
    virtual void ShowParticle(int particleType);

    // False when there is no stand or it has not loaded yet.
    bool showStand(bool show);

    // How many of n parts show at this stock: the ceiling of stock / stockUp * n in single
    // precision (0 for a node without a limit).
    static int VisibleParts(int stock, int stockUp, int n);

protected:
    bool matItemReady_ = false;  // the part list is built once per instance

    // Adds the first four children of a five-piece group (the fifth always shows).
    void AddGroupParts(engine::Transform* group);
    // Stock and limit of the node's record; false without a record.
    bool StockOf(int& stock, int& stockUp) const;
    // Moves the reach collider (first child) and the body collider (second child) up when lifted.
    void LiftColliders(bool lifted);
    const DREntityParticle* ParticleRow(int particleType) const;

private:
    engine::Routine HideStandWhenLoaded();
    bool subscribed_ = false;
};

}  // namespace Marova
