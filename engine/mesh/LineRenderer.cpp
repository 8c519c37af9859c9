/*
 * Loads the scene values of two data-only components, the polyline and the directional light,
 * handing each getter the present value as its fallback.
 */
#include "engine/mesh/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/mesh/Light.h"

namespace engine {

void LineRenderer::Read(const json::Value& v, LoadContext&) {
    if (const json::Value* list = json::Member(v, "positions"); list && list->IsArray()) {
        // The list replaces the old points instead of adding to them, and since a bad entry is
        // skipped, later points move up one index.
        positions.clear();
        for (const auto& p : list->GetArray()) {
            if (!p.IsArray() || p.Size() != 3 || !p[0].IsNumber() || !p[1].IsNumber() || !p[2].IsNumber()) {
                Log::Error("LineRenderer: positions: expected [x, y, z] entries");
                continue;
            }
            positions.emplace_back(p[0].GetFloat(), p[1].GetFloat(), p[2].GetFloat());
        }
    }
    startWidth = json::GetFloat(v, "width", startWidth);
    // Falls back to the start width just read, so "width": 0.2 alone gives an even ribbon; this
    // must stay after startWidth.
    endWidth = json::GetFloat(v, "endWidth", startWidth);
    startColor = json::GetColor(v, "color", startColor);
    endColor = json::GetColor(v, "endColor", startColor);
    useWorldSpace = json::GetBool(v, "useWorldSpace", useWorldSpace);
}

void Light::Read(const json::Value& v, LoadContext&) {
    color = json::GetColor(v, "color", color);
    intensity = json::GetFloat(v, "intensity", intensity);
    ambient = json::GetColor(v, "ambient", ambient);
}

}  // namespace engine
