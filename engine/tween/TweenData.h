#pragma once
// Internal state of one pooled tween (used by TweenSystem and the Tweens factory only).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Transform;

namespace tween_detail {

constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

enum class Kind : std::uint8_t { Value, Punch, Shake, Path, Sequence, Interval };
// How a value is interpolated; every value travels as a Vector4 (quaternions as x, y, z, w).
enum class ValueType : std::uint8_t { Float, Vector2, Vector3, Vector4, Quaternion, Euler };
enum class Prop : std::uint8_t {
    Custom,
    Position, LocalPosition,
    PositionX, PositionY, PositionZ,
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScale,
    Rotation, LocalRotation,
};

struct SequenceItem {
    double start = 0;
    double span = 0;                    // delay + all loops of the child
    std::uint32_t child = kNoSlot;      // kNoSlot: a callback
    std::function<void()> callback;
};

struct TweenData {
    std::uint32_t index = 0;  // own slot, fixed for the life of the pool
    std::uint32_t generation = 1;
    Kind kind = Kind::Value;
    ValueType type = ValueType::Float;
    Prop prop = Prop::Custom;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool killed = false;
    bool nested = false;        // owned by a sequence
    bool playing = true;
    bool started = false;
    bool captured = false;      // start and end values are known
    bool applied = false;       // a value was applied at the current time
    bool completeFired = false;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool fromMode = false;
    bool seqInclusive = true;   // callbacks at the loop start have not fired yet
    int loops = 1;
    int completedLoops = 0;
    int vibrato = 10;
    double delay = 0;
    double delayElapsed = 0;
    double duration = 0;
    double time = 0;
    // Sequences: the loop in progress and the position inside it.
    long long seqLoop = 0;
    double seqPos = 0;
    double lastStart = 0;

    Object* target = nullptr;
    GameObject* targetObject = nullptr;  // the target itself or the object of a target component
    std::shared_ptr<LifeToken> token;
    Transform* transform = nullptr;

    Vector4 start{0}, end{0}, change{0};
    Vector4 param{0};           // punch vector, shake strength, from value
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    PathOptions path;
    std::shared_ptr<const EaseCurve> curve;

    std::function<Vector4()> getter;
    std::function<void(const Vector4&)> setter;
    std::vector<Vector3> points;  // path waypoints, or shake offsets
    CatmullRomPath spline;
    std::vector<SequenceItem> items;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Back to a blank tween, keeping buffer capacity.
    void Reset();
    double Total() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return duration * loops;
    }
};

}  // namespace tween_detail
}  // namespace engine
