/*
 * Flies a chip of material along one of two routes and hides it at the end. A gathered chip is
 * thrown outward by gather, then drawn in by toTarget; an unlock chip goes along a single curve
 * near its target. Both curves run through FlyTo, whose end step either starts toTarget or calls
 * Arrive. OnShow picks the route from the entity data, and OnHide stops running tweens and clears
 * the state so the chip can be shown again.
 */
#include "game/world/CoralChip.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/random/Random.h"
#include "game/data/UtilsUtility.h"
#include "game/world/EntityExtension.h"

namespace Marova {

namespace {

constexpr int kPathSegments = 6;
// Closer than this counts as there: the chip lands there and arrives on the next advance (never
// from inside its own show), with no path to walk.
constexpr float kArrived = 1e-4f;

// Whole degrees about the chip's own up axis.
void TurnRandomly(engine::Transform* t) {
    t->Rotate(engine::Vector3(0, static_cast<float>(framework::Random::Range(0, 360)), 0));
}

engine::PathOptions ChipPath() {
    engine::PathOptions options;
    options.resolution = 10;
    return options;
}

}  // namespace

void CoralChip::OnShow(framework::UserData* userData) {
    EntityLogicEx::OnShow(userData);
    dataFollow = std::dynamic_pointer_cast<CoralChipEntityData>(m_EntityData);
    // Starts at zero for each show. gather replaces it with the throw vector, while unlock leaves
    // it, so an unlock chip does not spin.
    toPos = engine::Vector3(0);
    if (dataFollow && dataFollow->m_showType == EnumCoralChipShowType::unlock)
        unlock();
    else
        gather();
}

void CoralChip::OnHide(bool isShutdown, framework::UserData* userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    // A pooled chip must not carry an old flight into its next show.
    engine::Tweens::KillTweensOf(GetGameObject()->GetTransform());
    dataFollow.reset();
    toPos = engine::Vector3(0);
}

void CoralChip::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    // AngleAxis leaves a zero axis unturned.
    engine::Transform* t = GetGameObject()->GetTransform();
    // The turn scales with frame time: at 540 degrees per second, a frame of 0.02 seconds adds
    // 10.8 degrees.
    t->SetLocalRotation(t->LocalRotation() * engine::math::AngleAxis(kSpinDegreesPerSecond * elapseSeconds, toPos));
}

// A live Follow transform comes before the fixed TargetPosition; without data the chip is its own
// target.
engine::Vector3 CoralChip::TargetOf() const {
    if (!dataFollow) return GetGameObject()->GetTransform()->Position();
    if (engine::Transform* follow = dataFollow->Follow.Get()) return follow->Position();
    return dataFollow->TargetPosition;
}

void CoralChip::FlyTo(engine::Vector3 end, float centerCtl, float duration, bool thenToTarget) {
    engine::Transform* t = GetGameObject()->GetTransform();
    const engine::Vector3 start = t->Position();
    auto next = [this, thenToTarget] {
        if (thenToTarget)
            toTarget(static_cast<float>(framework::Random::Range(1, 3)) * 0.4f);
        else
            Arrive();
    };
    if (engine::math::Distance(start, end) <= kArrived || duration <= 0) {
        t->SetPosition(end);
        // The call is given the chip's transform, the same one OnHide passes to KillTweensOf.
        engine::Tweens::DelayedCall(0, next, t);
        return;
    }
    const std::vector<engine::Vector3> points = UtilsUtility::BezierPath(start, end, centerCtl, kPathSegments);
    engine::Tweens::Path(t, points, duration, ChipPath()).SetEase(engine::Ease::OutSine).OnComplete(next);
}

void CoralChip::gather() {
    engine::Transform* t = GetGameObject()->GetTransform();
    TurnRandomly(t);
    // Up is the direction from the world origin through the chip, as the world is treated as a
    // sphere around the origin.
    const engine::Vector3 up = engine::math::Normalize(t->Position());
    toPos = t->Forward() + up * static_cast<float>(framework::Random::Range(0, 3));
    // Forward straight down into the sphere cancels out: throw it along forward alone.
    engine::Vector3 dir = engine::math::Normalize(toPos);
    if (dir == engine::Vector3(0)) dir = engine::math::Normalize(t->Forward());
    // The second draw is the length of the throw. Forward (1,0,0), up (0,1,0) and a first draw of
    // 1 give (1,1,0); with a second draw of 5 the throw is about (3.5, 3.5, 0).
    toPos = dir * static_cast<float>(framework::Random::Range(4, 8));
    FlyTo(t->Position() + toPos, 0.5f, 0.3f, true);
}

void CoralChip::toTarget(float speed) {
    engine::Transform* t = GetGameObject()->GetTransform();
    // The end point is read once, when this leg starts, so a hero who moves on during the flight
    // is not tracked.
    const engine::Vector3 end = TargetOf() + (dataFollow ? dataFollow->Offset : engine::Vector3(0));
    auto finish = [this] {
        engine::Log::Info("chip move finish");
        Arrive();
    };
    if (engine::math::Distance(t->Position(), end) <= kArrived || speed <= 0) {
        t->SetPosition(end);
        engine::Tweens::DelayedCall(0, finish, t);
        return;
    }
    engine::Tweens::Move(t, end, speed).SetEase(engine::Ease::InQuint).OnComplete(finish);
}

void CoralChip::unlock() {
    engine::Transform* t = GetGameObject()->GetTransform();
    TurnRandomly(t);
    t->SetPosition(t->Position() + engine::math::Normalize(t->Position()) * 3.f);
    const engine::Vector3 target = TargetOf();
    const int b = framework::Random::Range(1, 8);
    const int c = framework::Random::Range(1, 10);
    const int d = framework::Random::Range(1, 10);
    // Random spread keeps chips from sharing one path. With b = 4, d = 5 and c = 5 the end lies 2
    // units from the target on each axis, the curve control is 0.58 and the flight takes 0.7
    // seconds.
    FlyTo(target + engine::Vector3(1) * (0.5f * static_cast<float>(b)), 0.01f * static_cast<float>(d) + 0.53f,
          0.02f * static_cast<float>(c) + 0.6f, false);
}

void CoralChip::Arrive() {
    // A chip that is already hidden is left alone, so a late arrival does not hide it twice.
    if (framework::Entity* e = GetEntity(); e && e->IsShown()) EntityExtension::HideEntity(e);
}

}  // namespace Marova
