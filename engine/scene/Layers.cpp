/*
 * Translates between layer names and slots 0 to 31, and builds bit masks from names. A Layers
 * object holds the table; LayerMask answers from the current world's table, so a world must exist
 * when it is called.
 */
#include "engine/scene/Layers.h"

#include "engine/scene/World.h"

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match one, such as slot 3
    // after construction.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}
const std::string& Layers::LayerToName(int layer) const {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? names_[static_cast<size_t>(layer)] : empty;
}
void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names_[static_cast<size_t>(layer)] = std::move(name);
}
std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the built-in names, "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

int LayerMask::NameToLayer(std::string_view name) { return World::Current()->GetLayers().NameToLayer(name); }
const std::string& LayerMask::LayerToName(int layer) { return World::Current()->GetLayers().LayerToName(layer); }
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return World::Current()->GetLayers().GetMask(names);
}

}  // namespace engine
