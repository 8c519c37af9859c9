#pragma once
// The sound output behind the sound player: clips decoded from bytes, played on channels.
// The window back end provides the real device; headless runs and tests use NullAudioDevice.
#include <string>

namespace engine {

using AudioClipId = int;     // > 0; 0 = none
using AudioChannelId = int;  // > 0; 0 = none

struct AudioPlayOptions {
    bool loop = false;
    float volume = 1;     // 0..1, already including group volume and mute
    float startTime = 0;  // seconds into the clip
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Decodes a clip; 0 and an error text when the bytes are not a playable clip.
    virtual AudioClipId LoadClip(const std::string& name, const std::string& bytes, std::string& error) = 0;
    virtual void UnloadClip(AudioClipId clip) = 0;
    // Clip length in seconds (0 when unknown).
    virtual float ClipLength(AudioClipId clip) const = 0;

    // 0 when no channel is free or the clip is unknown.
    virtual AudioChannelId Play(AudioClipId clip, const AudioPlayOptions& options) = 0;
    virtual void Stop(AudioChannelId channel) = 0;
    virtual void Pause(AudioChannelId channel) = 0;
    virtual void Resume(AudioChannelId channel) = 0;
    virtual void SetVolume(AudioChannelId channel, float volume) = 0;
    virtual void SetLooping(AudioChannelId channel, bool loop) = 0;
    // Paused channels still count as playing; a finished one-shot does not.
    virtual bool IsPlaying(AudioChannelId channel) const = 0;

    // Once a frame with the unscaled frame time (devices that track time themselves ignore it).
    virtual void Update(float dt) {}
};

}  // namespace engine
