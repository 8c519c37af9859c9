#pragma once
// Content-nameable pipeline types (Volume) and the systems: the volume manager that blends volumes each
// frame, and the render pipeline that holds renderer features.
namespace engine {
class ComponentRegistry;
class World;
void RegisterPipelineComponents(ComponentRegistry& registry);
void InstallPipeline(World& world);
}  // namespace engine
