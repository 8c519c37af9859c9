#pragma once
// Legacy clip player: named clips, one playing at a time, events delivered like the animator's.
// Scene values: {"clips": [{"name", "length", "loop", "events"}], "clip": "default name",
//                "playAutomatically": true}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation : public Component {
    MAROVA_COMPONENT(Animation)
public:
    void AddClip(const AnimationClip& clip);
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    // The default clip (the named "clip", else the first); null when there are none.
    const AnimationClip* Clip() const;
    const AnimationClip* GetClip(std::string_view name) const;
    // Seconds; 0 for an unknown clip.
    float GetClipLength(std::string_view name) const;

    // Plays the default clip / the named one from its start. False when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip (not wrapped).
    float Time() const { return static_cast<float>(time_); }
    float speed = 1;
    bool playAutomatically = true;

    void Step(float dt);
    void Update() override;
    void OnEnable() override;
    void Read(const json::Value& v, LoadContext& ctx) override;

private:
    std::vector<AnimationClip> clips_;
    std::string defaultClip_;
    int playing_ = -1;
    double time_ = 0;
    std::uint64_t serial_ = 0;
    AnimationEventDispatcher dispatcher_;
};

}  // namespace engine
