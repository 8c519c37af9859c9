#pragma once
// Every visible graphic of a world's screen-space canvases, back to front, with what drawing and
// raycasting need: the canvas and its sorting order, the combined canvas-group state, the clip
// rectangle of enclosing masks and the world corners (screen pixels for screen-space canvases).
// Order: canvases by sorting order (ties: nested after their parent, otherwise registration
// order), and within a canvas by hierarchy, later siblings in front of earlier ones.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // nearest canvas
    int sortingOrder = 0;
    int canvasRank = 0;        // order in which canvas batches were met
    int order = 0;             // hierarchy order over the whole world
    float alpha = 1;           // product of enclosing canvas groups
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;      // inside a Mask / RectMask2D
    bool worldSpace = false;   // a world-space canvas: corners are world units
    Rect clipRect;             // screen pixels, when clipped
    Vector3 corners[4];        // bottom-left, top-left, top-right, bottom-right
};

class UIDrawList {
public:
    // Rebuilds out (capacity kept) for world. Inactive objects, disabled graphics and the content
    // of disabled canvases are left out.
    static void Collect(World& world, std::vector<UIDrawItem>& out);
};

}  // namespace engine
