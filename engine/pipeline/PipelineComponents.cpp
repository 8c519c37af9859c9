/*
 * Makes Volume available to content and gives a world its volume manager and render pipeline,
 * adding each only if absent so that repeated calls keep the existing systems.
 */
#include "engine/pipeline/PipelineComponents.h"

#include <memory>

#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/World.h"

namespace engine {

void RegisterPipelineComponents(ComponentRegistry& registry) { registry.Register<Volume>(); }

void InstallPipeline(World& world) {
    if (!world.GetSystem<VolumeManager>()) world.AddSystem(std::make_unique<VolumeManager>());
    if (!world.GetSystem<RenderPipeline>()) world.AddSystem(std::make_unique<RenderPipeline>());
}

}  // namespace engine
