#pragma once
// Content-nameable camera types (Camera, VirtualCamera, CameraBrain) and the system that moves the
// main camera after the late updates and tweens of each frame.
namespace engine {
class ComponentRegistry;
class World;
void RegisterCameraComponents(ComponentRegistry& registry);
void InstallCamera(World& world);
}  // namespace engine
