#include "engine/tween/Tween.h"

#include <limits>

#include "engine/tween/TweenSystem.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::ValueType;

namespace {
tween_detail::TweenData* Data(TweenSystem* s, const Tween& h) { return s ? s->Resolve(h) : nullptr; }
}  // namespace

bool Tween::IsActive() const { return Data(system_, *this) != nullptr; }

bool Tween::IsPlaying() const {
    auto* t = Data(system_, *this);
    return t && t->playing && !t->nested && t->time < t->Total();
}

bool Tween::IsComplete() const {
    auto* t = Data(system_, *this);
    return t && t->started && t->time >= t->Total();
}

float Tween::Elapsed() const {
    auto* t = Data(system_, *this);
    return t ? static_cast<float>(t->time) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    auto* t = Data(system_, *this);
    if (!t) return 0;
    return static_cast<float>(includeLoops ? t->Total() : t->duration);
}

int Tween::CompletedLoops() const {
    auto* t = Data(system_, *this);
    return t ? t->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = Data(system_, *this)) {
        t->ease = ease;
        t->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const EaseCurve> curve) {
    if (auto* t = Data(system_, *this)) t->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* t = Data(system_, *this)) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* t = Data(system_, *this)) {
        t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* t = Data(system_, *this)) t->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* t = Data(system_, *this)) t->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* t = Data(system_, *this)) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto* t = Data(system_, *this)) system_->SetTarget(*t, target);
    return *this;
}

Tween& Tween::From() {
    if (auto* t = Data(system_, *this)) system_->ApplyFrom(*t, nullptr);
    return *this;
}

Tween& Tween::From(float value) {
    Vector4 v(value, 0, 0, 0);
    if (auto* t = Data(system_, *this)) system_->ApplyFrom(*t, &v);
    return *this;
}

Tween& Tween::From(Vector2 value) {
    Vector4 v(value, 0, 0);
    if (auto* t = Data(system_, *this)) system_->ApplyFrom(*t, &v);
    return *this;
}

Tween& Tween::From(Vector3 value) {
    Vector4 v(value, 0);
    if (auto* t = Data(system_, *this)) system_->ApplyFrom(*t, &v);
    return *this;
}

Tween& Tween::From(Color value) {
    Vector4 v(value.r, value.g, value.b, value.a);
    if (auto* t = Data(system_, *this)) system_->ApplyFrom(*t, &v);
    return *this;
}

Tween& Tween::From(Quaternion value) {
    auto* t = Data(system_, *this);
    if (!t) return *this;
    // A rotation tween driven by Euler angles takes the From rotation as angles too.
    Vector4 v = t->type == ValueType::Euler ? Vector4(math::EulerAngles(value), 0) : Vector4(value.x, value.y, value.z, value.w);
    system_->ApplyFrom(*t, &v);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) t->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) t->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) t->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) t->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) t->onKill = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (auto* t = Data(system_, *this)) system_->Pause(*t);
}

void Tween::Play() {
    if (auto* t = Data(system_, *this)) system_->Play(*t);
}

void Tween::Restart() {
    if (auto* t = Data(system_, *this)) system_->Restart(*t);
}

void Tween::Complete() {
    if (auto* t = Data(system_, *this)) system_->Complete(*t);
}

void Tween::Kill(bool complete) {
    if (auto* t = Data(system_, *this)) system_->Kill(*t, complete);
}

void Tween::Goto(float time, bool andPlay) {
    if (auto* t = Data(system_, *this)) system_->Goto(*t, time, andPlay);
}

// ---- sequences -----------------------------------------------------------------------------

Sequence& Sequence::Append(Tween child) {
    if (auto* t = Data(system_, *this)) system_->AddToSequence(*t, child, t->duration, false);
    return *this;
}

Sequence& Sequence::Join(Tween child) {
    if (auto* t = Data(system_, *this)) system_->AddToSequence(*t, child, t->lastStart, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween child) {
    if (auto* t = Data(system_, *this)) system_->AddToSequence(*t, child, atTime > 0 ? atTime : 0, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* t = Data(system_, *this); t && !t->started && seconds > 0) t->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* t = Data(system_, *this)) system_->PrependInterval(*t, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) system_->AddCallback(*t, t->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto* t = Data(system_, *this)) system_->AddCallback(*t, atTime, std::move(fn));
    return *this;
}

}  // namespace engine
