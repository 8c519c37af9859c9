#pragma once
// The sound player: named groups of agents (one playing sound each) with a volume and a mute
// flag. PlaySound answers a serial id at once; the clip is read and started in a later frame.
// A muted group keeps playing silently, so unmuting brings a looping track back where it is.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "framework/loadqueue/AssetReader.h"
#include "framework/loadqueue/LoadQueue.h"

namespace engine {
class World;
}

namespace framework {

struct PlaySoundParams {
    bool loop = false;
    float volume = 1;  // of this sound within its group
    float time = 0;    // start this many seconds into the clip
    bool muteInSoundGroup = false;
};

class SoundManager {
public:
    static constexpr int kDefaultPriority = 0;

    using SuccessCallback =
        std::function<void(int serialId, const std::string& assetPath, float duration, void* userData)>;
    using FailureCallback =
        std::function<void(int serialId, const std::string& assetPath, const std::string& error, void* userData)>;

    SoundManager(LoadQueue& queue, engine::AudioDevice& device, AssetReader reader = {});
    ~SoundManager();

    void SetReader(AssetReader reader) { reader_ = std::move(reader); }
    void SetPlaySoundSuccessCallback(SuccessCallback cb) { onSuccess_ = std::move(cb); }
    void SetPlaySoundFailureCallback(FailureCallback cb) { onFailure_ = std::move(cb); }

    // False for an empty name or one that exists.
    bool AddSoundGroup(const std::string& name, int agentCount, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1);
    bool HasSoundGroup(const std::string& name) const { return FindGroup(name) != nullptr; }
    size_t SoundGroupCount() const { return groups_.size(); }
    // False when the group does not exist.
    bool SetSoundGroupMute(const std::string& name, bool mute);
    bool SetSoundGroupVolume(const std::string& name, float volume);
    // A missing group reads as muted, volume 0.
    bool IsSoundGroupMuted(const std::string& name) const;
    float SoundGroupVolume(const std::string& name) const;
    int SoundGroupAgentCount(const std::string& name) const;
    // Sounds of the group that are playing now (paused ones included).
    int PlayingSoundCount(const std::string& name) const;

    int PlaySound(const std::string& assetPath, const std::string& groupName, int priority = kDefaultPriority,
                  const PlaySoundParams& params = {}, void* userData = nullptr);
    bool IsLoadingSound(int serialId) const { return loading_.count(serialId) != 0; }
    bool IsPlayingSound(int serialId) const;
    // Stops a playing sound or cancels one still loading. False for an unknown serial id.
    bool StopSound(int serialId);
    void StopAllLoadedSounds();
    void StopAllLoadingSounds();
    bool PauseSound(int serialId);
    bool ResumeSound(int serialId);

    // Once a frame: the device's clock, and agents whose sound ended are freed.
    void Update(float dt);
    engine::AudioDevice& Device() { return device_; }

private:
    struct Agent {
        int serialId = 0;
        engine::AudioChannelId channel = 0;
        int priority = 0;
        float volume = 1;
        bool muteInGroup = false;
    };
    struct Group {
        std::string name;
        bool avoidSamePriority = false;
        bool mute = false;
        float volume = 1;
        std::vector<Agent> agents;
    };
    struct Request {
        int serialId;
        std::string assetPath;
        std::string groupName;
        int priority;
        PlaySoundParams params;
        void* userData;
        double startSeconds;
    };

    Group* FindGroup(const std::string& name);
    const Group* FindGroup(const std::string& name) const;
    Agent* FindAgent(int serialId);
    bool AgentBusy(const Agent& a) const;
    float AgentVolume(const Group& g, const Agent& a) const;
    void ApplyVolumes(Group& g);
    void Complete(Request& r);
    void Fail(const Request& r, const std::string& error);

    LoadQueue& queue_;
    engine::AudioDevice& device_;
    AssetReader reader_;
    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
    std::vector<Group> groups_;
    std::unordered_map<std::string, engine::AudioClipId> clips_;
    std::unordered_set<int> loading_;
    int serial_ = 0;
};

// Owns the device and the player; Update runs in the frame's update.
class SoundSystem : public engine::System {
public:
    SoundSystem(LoadQueue& queue, std::unique_ptr<engine::AudioDevice> device, AssetReader reader);
    // Before the load queue delivers, so a sound started this frame is not aged this frame.
    int Order() const override { return -200; }
    void OnAttach(engine::World& world) override { world_ = &world; }
    void OnUpdate() override;
    SoundManager& Manager() { return *manager_; }

private:
    engine::World* world_ = nullptr;
    std::unique_ptr<engine::AudioDevice> device_;
    std::unique_ptr<SoundManager> manager_;
};

// Adds the load queue (if missing) and the sound player on `device` (a NullAudioDevice when
// null); later calls return the same player.
SoundManager& InstallSound(engine::World& world, std::unique_ptr<engine::AudioDevice> device, AssetReader reader);

}  // namespace framework
