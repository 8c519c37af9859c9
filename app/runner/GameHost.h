#pragma once
// What the runner needs from the game: boot it into a world, answer the report's questions, take the
// script's inputs, shut it down. Facilities that are not built yet answer "nothing" (null in reports).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Report.h"
#include "app/runner/ScriptInputs.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace marova::app {

class GameHost {
public:
    virtual ~GameHost() = default;
    // Installs the facilities into the world and starts the game. False stops the run.
    virtual bool Boot(const Options& options, engine::World& world, std::string& error) = 0;
    // Leaves the game as a shutdown does (clear, save the settings store).
    virtual void Shutdown() = 0;
    // The app went to the background, lost focus or is about to quit: flush what must not be lost.
    virtual void OnBackground() {}

    virtual bool StartFormOpen() const { return false; }
    virtual std::optional<std::vector<std::string>> OpenForms() const { return std::nullopt; }
    virtual std::optional<std::map<std::string, int>> EntitiesPerGroup() const { return std::nullopt; }
    virtual std::optional<HeroReport> Hero() const { return std::nullopt; }
    virtual std::optional<std::string> Region() const { return std::nullopt; }

    // Script inputs. Each returns false with a reason when it cannot act.
    virtual bool SetMove(engine::Vector2 value, std::string& error) {
        error = "there is no Move action yet";
        return false;
    }
    virtual bool Click(const std::string& path, std::string& error) {
        error = "there are no forms yet";
        return false;
    }
    virtual bool Pointer(PointerPhase phase, engine::Vector2 screen, std::string& error) {
        error = "there is no pointer input yet";
        return false;
    }
    // Autopilot towards a scene object (path) or, with an empty path, the guidance arrow's target.
    virtual bool Steer(const std::string& path, bool arrow, std::string& error) {
        error = "there is no hero to steer yet";
        return false;
    }
    // Autopilot into the entry of the locked tile with this guid.
    virtual bool SteerTile(const std::string& guid, std::string& error) {
        error = "there is no hero to steer yet";
        return false;
    }
};

// The host of the current build.
std::unique_ptr<GameHost> CreateGameHost();

}  // namespace marova::app
