#include "framework/base/BaseComponent.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace framework {

void BaseComponent::SetGameSpeed(float speed) {
    gameSpeed_ = speed < 0 ? 0 : speed;
    if (engine::World::Current()) engine::Time::SetTimeScale(gameSpeed_);
}

void BaseComponent::Read(const engine::json::Value& value, engine::LoadContext&) {
    // The resource mode is the runner's choice, never the scene's.
    SetFrameRate(engine::json::GetInt(value, "frameRate", frameRate_));
    gameSpeed_ = engine::json::GetFloat(value, "gameSpeed", gameSpeed_);
}

void BaseComponent::Awake() {
    SetGameSpeed(gameSpeed_);
}

}  // namespace framework
