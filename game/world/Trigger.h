#pragma once
// A trigger volume's report to the entity that owns it: colliders of the layers in triggerMask
// entering or leaving call the chained subscribers. Scene values: {"triggerMask": mask | ["layer",
// ...], "showLog": false}.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace Marova {

class Trigger : public engine::Component {
    MAROVA_COMPONENT(Trigger)
public:
    using Callback = std::function<void(engine::Collider*)>;

    std::uint32_t triggerMask = 0xffffffffu;
    bool showLog = false;
    std::int32_t ownerEntiyId = 0;

    // Subscriptions are named by their owner so that the owner can take its own back.
    void AddAcquiredTarget(const void* owner, Callback fn) { acquiredTarget.push_back({owner, std::move(fn)}); }
    void AddLostTarget(const void* owner, Callback fn) { lostTarget.push_back({owner, std::move(fn)}); }
    void RemoveTargets(const void* owner);
    void ResetTargetter() {
        acquiredTarget.clear();
        lostTarget.clear();
    }
    bool HasSubscribers() const { return !acquiredTarget.empty() || !lostTarget.empty(); }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    struct Subscriber {
        const void* owner;
        Callback fn;
    };
    bool Counts(engine::Collider* other) const;
    static void Call(std::vector<Subscriber>& list, engine::Collider* other);

    std::vector<Subscriber> acquiredTarget;
    std::vector<Subscriber> lostTarget;
};

}  // namespace Marova
