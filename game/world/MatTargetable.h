#pragma once
// Anything the hero can gather from: a resource node entity that took over a scene model. The
// node's stock lives in the node-stock store under the model's name; the node only reads it.
// GatherInfo is what the avatar hands to the dispatcher with each hit.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/data/Enums.h"
#include "game/world/EntityLogicEx.h"

namespace Marova {

struct BuildEntityInfo;

class MatTargetable : public EntityLogicEx {
    MAROVA_COMPONENT(MatTargetable)
public:
    EnumFarmEquip farmMotion = EnumFarmEquip::Harmmer;  // the tool that gathers it
    engine::Ref<engine::GameObject> matObject;          // the node's model in the scene

    // The node's stock record, looked up by the model's name each time (the store may move its
    // records when it grows); null when the model is gone or has no record.
    const BuildEntityInfo* buildEntityInfo() const;
    // The model's name: the key of the node in the node-stock store; empty without a model.
    std::string_view NodeName() const;

    bool IsExhaust() const;
    bool IsValid() const override;
    // Called by the dispatcher after stock was taken; the node shows the hit.
    virtual bool BeGathered() { return true; }
};

// The nodes in the avatar's reach, in order of entry. Weak: a node hidden before the gather event
// is delivered is skipped.
using MatTargetList = std::vector<engine::Ref<MatTargetable>>;

class GatherInfo {
public:
    GatherInfo() = default;
    explicit GatherInfo(std::shared_ptr<const MatTargetList> list) : matList(std::move(list)) {}
    std::shared_ptr<const MatTargetList> matList;  // the avatar's own list, not a copy
};

}  // namespace Marova
