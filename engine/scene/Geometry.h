#pragma once
// Anything with triangles in the world (mesh filters, colliders) can hand them to builders such as the
// navigation-surface baker, without the builder knowing the component's type.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GeometrySource {
public:
    virtual ~GeometrySource() = default;
    // Appends this object's triangles in world space (indices into verts, three per triangle).
    // Returns false when it has none.
    virtual bool AppendWorldTriangles(std::vector<Vector3>& verts, std::vector<int>& indices) const = 0;
};

}  // namespace engine
