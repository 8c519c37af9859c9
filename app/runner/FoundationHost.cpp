#include "app/runner/GameHost.h"
#include "engine/EngineModules.h"
#include "engine/scene/World.h"

namespace marova::app {
namespace {
// Runs the engine and framework facilities with no game on top.
class FoundationHost : public GameHost {
public:
    bool Boot(const Options& options, engine::World& world, std::string& error) override {
        engine::InstallEngine(world);
        return true;
    }
    void Shutdown() override {}
};
}  // namespace

std::unique_ptr<GameHost> CreateGameHost() { return std::make_unique<FoundationHost>(); }
}  // namespace marova::app
