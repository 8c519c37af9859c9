#pragma once
// The custom writers every saved record uses for positions and rotations: vectors as {"x","y","z"}
// and quaternions as {"x","y","z","w"}, each component widened to a double. Registered once, before
// the progress stores restore themselves; reading back maps members onto same-named fields.
#include "engine/math/Math.h"
#include "framework/json/JsonWriter.h"

namespace Marova {

class JsonRegister {
public:
    using Vector3Writer = void (*)(framework::json::StringWriter&, const engine::Vector3&);
    using QuaternionWriter = void (*)(framework::json::StringWriter&, const engine::Quaternion&);

    static bool registered;
    // Null until Register() ran.
    static Vector3Writer vector3Writer;
    static QuaternionWriter quaternionWriter;

    // Logs one notice and installs both writers the first time; later calls do nothing.
    static void Register();
};

}  // namespace Marova
