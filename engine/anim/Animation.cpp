/*
 * Plays one named clip at a time: Play picks it, Update moves it on by the frame's delta time, and
 * Step fires the events passed on the way. playing_ is an index into clips_, or -1 at rest.
 * serial_ grows with every change to the clips or to what is playing, so Step can tell that an
 * event handler changed things under it.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

// A clip of the same name is replaced in its slot, so playing_ keeps pointing at the right index.
void Animation::AddClip(const AnimationClip& clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            c = clip;
            ++serial_;
            return;
        }
    clips_.push_back(clip);
    ++serial_;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* Animation::Clip() const {
    if (!defaultClip_.empty())
        if (const AnimationClip* c = GetClip(defaultClip_)) return c;
    return clips_.empty() ? nullptr : &clips_.front();
}

float Animation::GetClipLength(std::string_view name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->length : 0.f;
}

bool Animation::Play() {
    const AnimationClip* c = Clip();
    return c && Play(c->name);
}

// Starts from zero even when this clip is already playing. An unknown name is logged and leaves
// the current clip running.
bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            ++serial_;
            return true;
        }
    Log::Error("Animation on '" + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "': no clip named '" +
               std::string(name) + "'");
    return false;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0;
    ++serial_;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Step(float dt) {
    // A zero or negative speed holds the clip still; it never plays backwards.
    if (playing_ < 0 || dt * speed <= 0) return;
    const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
    const double from = time_;
    time_ += static_cast<double>(dt) * speed;
    const std::uint64_t serial = serial_;
    ForEachEventCrossed(clip, from, time_, [&](const AnimationEvent& e) {
        dispatcher_.Dispatch(GetGameObject(), e, "Animation");
        return serial_ == serial && IsAlive();
    });
    // The serial is compared first: after a change, the clip reference may be stale, and a clip
    // started by a handler must not be stopped. Otherwise a 1 s clip at 0.9 stepped by 0.2 reaches
    // 1.1 and stops, its end events already fired.
    if (serial_ == serial && !clip.loop && time_ >= clip.length) Stop();
}

void Animation::Update() { Step(engine::Time::DeltaTime()); }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Read(const json::Value& v, LoadContext& ctx) {
    playAutomatically = json::GetBool(v, "playAutomatically", true);
    speed = json::GetFloat(v, "speed", 1);
    defaultClip_ = json::GetString(v, "clip");
    if (const json::Value* clips = json::Member(v, "clips")) {
        if (!clips->IsArray()) {
            Log::Error(ctx.SourceName() + ": Animation: field 'clips' must be an array");
            return;
        }
        for (const auto& cv : clips->GetArray()) {
            AnimationClip clip;
            if (AnimationClip::FromJson(cv, ctx.SourceName(), clip)) AddClip(clip);
        }
    }
}

}  // namespace engine
