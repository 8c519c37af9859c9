#include "game/avatar/UIMoveHandle.h"

#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"

namespace Marova {

void UIMoveHandle::Start() {
    moveDelta = engine::Vector2(0);
    playerInput_ = GetComponentInChildren<engine::PlayerInput>(true);
}

void UIMoveHandle::OnMove() {
    if (engine::PlayerInput* input = playerInput_.Get()) moveDelta = input->ReadVector2("Move");
}

// Our input component has no per-action callbacks into components, so the handle polls.
void UIMoveHandle::Update() { OnMove(); }

}  // namespace Marova
