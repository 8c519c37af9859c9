#pragma once
// The sound output on SDL2_mixer: short clips are decoded whole into chunks and play on mixer
// channels; long clips (encoded size of kStreamBytes or more, such as music) stream, one at a time.
// Channel ids are never reused, so a finished or replaced sound stays finished for its owner.
// PauseAll / ResumeAll hold every sound while the window is out of focus without losing a sound's
// own pause. Works with SDL_AUDIODRIVER=dummy.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace render {

class MixerAudioDevice : public engine::AudioDevice {
public:
    static constexpr std::size_t kStreamBytes = 512 * 1024;
    static constexpr int kChannels = 32;

    // Null (and a reason) when no audio device opens.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    // The open device, if any (only one can hold the mixer).
    static MixerAudioDevice* Active();
    ~MixerAudioDevice() override;

    engine::AudioClipId LoadClip(const std::string& name, const std::string& bytes, std::string& error) override;
    void UnloadClip(engine::AudioClipId clip) override;
    float ClipLength(engine::AudioClipId clip) const override;
    engine::AudioChannelId Play(engine::AudioClipId clip, const engine::AudioPlayOptions& options) override;
    void Stop(engine::AudioChannelId channel) override;
    void Pause(engine::AudioChannelId channel) override;
    void Resume(engine::AudioChannelId channel) override;
    void SetVolume(engine::AudioChannelId channel, float volume) override;
    void SetLooping(engine::AudioChannelId channel, bool loop) override;
    bool IsPlaying(engine::AudioChannelId channel) const override;
    void Update(float dt) override;

    void PauseAll();
    void ResumeAll();
    bool AllPaused() const { return allPaused_; }

private:
    MixerAudioDevice() = default;
    struct Clip {
        std::string name;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        std::string bytes;  // a streamed clip reads from here while it plays
        float length = 0;
    };
    struct Channel {
        engine::AudioClipId clip = 0;
        int mixChannel = -1;  // -1: the music stream
        bool loop = false;
        bool paused = false;
        bool loopsNatively = false;    // started with endless loops
        Mix_Chunk* partial = nullptr;  // the rest of a chunk after a start time
        unsigned startTicks = 0;
    };
    void Release(Channel& c);
    float ChunkLength(const Mix_Chunk* chunk) const;

    std::unordered_map<engine::AudioClipId, Clip> clips_;
    std::unordered_map<engine::AudioChannelId, Channel> channels_;
    std::vector<engine::AudioChannelId> owner_;  // per mixer channel
    engine::AudioChannelId musicOwner_ = 0;
    engine::AudioClipId nextClip_ = 1;
    engine::AudioChannelId nextChannel_ = 1;
    int frequency_ = 44100, outChannels_ = 2, bytesPerSample_ = 2;
    bool allPaused_ = false;
    std::vector<engine::AudioChannelId> finished_;
};

}  // namespace render
