#pragma once
// The level controller: created once by the main procedure, entered when the main scene has
// loaded, updated every frame after, cleared when the procedure is left. Its body (world parts,
// tiles, the hero, cameras) comes with the world.
namespace Marova {

class GameMain {
public:
    void OnEnter() {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    void Clear() {}
};

}  // namespace Marova
