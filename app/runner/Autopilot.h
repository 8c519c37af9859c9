#pragma once
// The runner's autopilot: holds the "Move" stick towards a scene object or the hero's guidance
// arrow target, every frame, until the body is there (or the target is gone), then lets go.
#include <optional>
#include <string>

#include "app/runner/Report.h"

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace marova::app {

class Autopilot : public engine::System {
public:
    // Close enough along the surface: the stick is released.
    static constexpr float kArriveDistance = 2.5f;

    int Order() const override { return -95; }  // before the input system reads the stick
    void OnAttach(engine::World& world) override { world_ = &world; }
    void OnPreUpdate() override;

    // False with a reason when there is no hero or no such object.
    bool SteerTo(const std::string& path, std::string& error);
    // Into the entry of the locked tile `guid`; false when no such tile is placed or its entry is
    // still hidden behind its prerequisites.
    bool SteerToTile(const std::string& guid, std::string& error);
    bool SteerToArrow(std::string& error);
    void Stop();
    bool Active() const { return mode_ != Mode::Off; }

    // The stick value that drives a body at `position` towards `target`, given the body's input
    // axes on its tangent plane; zero when already within kArriveDistance.
    static engine::Vector2 StickTowards(engine::Vector3 position, engine::Vector3 target, engine::Vector3 rightAxis,
                                        engine::Vector3 forwardAxis);

private:
    enum class Mode { Off, Object, Tile, Arrow };
    void Release();
    engine::World* world_ = nullptr;
    Mode mode_ = Mode::Off;
    engine::Ref<engine::Transform> target_;
};

// The report's view of the hero (body position, status, state) and of the current sea region;
// nothing before the hero is shown.
std::optional<HeroReport> ReportHero();
std::optional<std::string> ReportRegion();

}  // namespace marova::app
