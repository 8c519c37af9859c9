/*
 * Selects the string-writer versions of the JSON functions for vectors and quaternions and stores
 * them as plain function pointers, with a flag that makes repeated calls return early.
 */
#include "game/shell/JsonRegister.h"

#include "engine/core/Log.h"

namespace Marova {

bool JsonRegister::registered = false;
JsonRegister::Vector3Writer JsonRegister::vector3Writer = nullptr;
JsonRegister::QuaternionWriter JsonRegister::quaternionWriter = nullptr;

void JsonRegister::Register() {
    if (registered) return;
    engine::Log::Info("JsonRegister: vector and quaternion writers registered");
    vector3Writer = static_cast<Vector3Writer>(&framework::json::WriteVector3<framework::json::StringWriter>);
    quaternionWriter =
        static_cast<QuaternionWriter>(&framework::json::WriteQuaternion<framework::json::StringWriter>);
    registered = true;
}

}  // namespace Marova
