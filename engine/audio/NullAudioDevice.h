#pragma once
// An audio device that makes no sound: it keeps what would play so headless runs and tests can
// see it. One-shots end once their clip length has passed (clips of unknown length at the next
// Update).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    struct Channel {
        AudioClipId clip = 0;
        AudioPlayOptions options;
        float position = 0;
        bool paused = false;
    };

    AudioClipId LoadClip(const std::string& name, const std::string& bytes, std::string& error) override;
    void UnloadClip(AudioClipId clip) override;
    float ClipLength(AudioClipId clip) const override;
    AudioChannelId Play(AudioClipId clip, const AudioPlayOptions& options) override;
    void Stop(AudioChannelId channel) override;
    void Pause(AudioChannelId channel) override;
    void Resume(AudioChannelId channel) override;
    void SetVolume(AudioChannelId channel, float volume) override;
    void SetLooping(AudioChannelId channel, bool loop) override;
    bool IsPlaying(AudioChannelId channel) const override;
    void Update(float dt) override;

    // Test and report helpers.
    void SetClipLength(AudioClipId clip, float seconds);
    int PlayCount() const { return playCount_; }
    int LoadCount() const { return loadCount_; }
    // Channels still playing (paused ones included).
    int ActiveChannelCount() const { return int(channels_.size()); }
    // Playing channels whose volume is above zero.
    int AudibleChannelCount() const;
    const Channel* FindChannel(AudioChannelId channel) const;
    const std::string& ClipName(AudioClipId clip) const;
    // Times each clip name was played.
    int PlayCountOf(const std::string& clipName) const;

private:
    struct Clip {
        std::string name;
        float length = 0;
    };
    std::unordered_map<AudioClipId, Clip> clips_;
    std::unordered_map<AudioChannelId, Channel> channels_;
    std::unordered_map<std::string, int> playsByName_;
    std::vector<AudioChannelId> finished_;
    AudioClipId nextClip_ = 1;
    AudioChannelId nextChannel_ = 1;
    int playCount_ = 0;
    int loadCount_ = 0;
};

}  // namespace engine
