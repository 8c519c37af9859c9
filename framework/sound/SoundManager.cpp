/*
 * Plays sounds through an audio device, with a limited number of agents per named group. PlaySound
 * hands out a serial id and posts a job; when the load queue runs it, Complete finds the group,
 * reads or reuses the clip, picks an agent and starts the channel. The loading_ set decides
 * whether a posted job still counts, so taking an id out of it cancels the sound. Update has to
 * keep running to advance the device and free agents whose channel has ended. SoundSystem owns the
 * device and the player and drives that update.
 */
#include "framework/sound/SoundManager.h"

#include <chrono>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace framework {

namespace {
// A steady clock, so a change of the system time cannot distort the measured load duration.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SoundManager::SoundManager(LoadQueue& queue, engine::AudioDevice& device, AssetReader reader)
    : queue_(queue), device_(device), reader_(reader ? std::move(reader) : MakeFolderAssetReader({})) {}

SoundManager::~SoundManager() {
    // Channels stop before the clips go, so no agent is still playing a clip as it is unloaded.
    StopAllLoadedSounds();
    for (auto& [path, clip] : clips_) device_.UnloadClip(clip);
}

bool SoundManager::AddSoundGroup(const std::string& name, int agentCount, bool avoidSame, bool mute, float volume) {
    if (name.empty() || FindGroup(name)) return false;
    Group g;
    g.name = name;
    g.avoidSamePriority = avoidSame;
    g.mute = mute;
    g.volume = volume;
    // A count of zero or less still makes a group, but Complete fails each sound sent to it
    // because it has no agent.
    g.agents.resize(size_t(agentCount > 0 ? agentCount : 0));
    groups_.push_back(std::move(g));
    return true;
}

SoundManager::Group* SoundManager::FindGroup(const std::string& name) {
    for (auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

const SoundManager::Group* SoundManager::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

SoundManager::Agent* SoundManager::FindAgent(int serialId) {
    // Free agents carry serial id 0, so looking up 0 would otherwise return one of them.
    if (serialId <= 0) return nullptr;
    for (auto& g : groups_)
        for (auto& a : g.agents)
            if (a.serialId == serialId) return &a;
    return nullptr;
}

bool SoundManager::AgentBusy(const Agent& a) const {
    // The serial id alone is not enough: a sound that ended since the last Update still holds its
    // id but can already be replaced.
    return a.serialId != 0 && device_.IsPlaying(a.channel);
}

float SoundManager::AgentVolume(const Group& g, const Agent& a) const {
    // Group 0.5 and sound 0.8 give 0.4; either mute flag gives 0 while the channel plays on.
    return (g.mute || a.muteInGroup) ? 0.0f : g.volume * a.volume;
}

// The device gets just the combined volume, so a change to the group has to be pushed to its busy
// channels again.
void SoundManager::ApplyVolumes(Group& g) {
    for (auto& a : g.agents)
        if (AgentBusy(a)) device_.SetVolume(a.channel, AgentVolume(g, a));
}

bool SoundManager::SetSoundGroupMute(const std::string& name, bool mute) {
    Group* g = FindGroup(name);
    if (!g) return false;
    g->mute = mute;
    ApplyVolumes(*g);
    return true;
}

bool SoundManager::SetSoundGroupVolume(const std::string& name, float volume) {
    Group* g = FindGroup(name);
    if (!g) return false;
    g->volume = volume;
    ApplyVolumes(*g);
    return true;
}

bool SoundManager::IsSoundGroupMuted(const std::string& name) const {
    const Group* g = FindGroup(name);
    return !g || g->mute;
}

float SoundManager::SoundGroupVolume(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? g->volume : 0.0f;
}

int SoundManager::SoundGroupAgentCount(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? int(g->agents.size()) : 0;
}

int SoundManager::PlayingSoundCount(const std::string& name) const {
    const Group* g = FindGroup(name);
    if (!g) return 0;
    int n = 0;
    for (const auto& a : g->agents)
        if (AgentBusy(a)) ++n;
    return n;
}

int SoundManager::PlaySound(const std::string& assetPath, const std::string& groupName, int priority,
                            const PlaySoundParams& params, void* userData) {
    // Ids start at 1, which leaves 0 free to mark an idle agent.
    int serialId = ++serial_;
    loading_.insert(serialId);
    // The request copies the paths and parameters, but userData stays a bare pointer that is
    // handed back in the callback. The start time is taken here, so the reported duration includes
    // the wait in the queue.
    queue_.Post([this, r = Request{serialId, assetPath, groupName, priority, params, userData,
                                   NowSeconds()}]() mutable { Complete(r); });
    return serialId;
}

void SoundManager::Fail(const Request& r, const std::string& error) {
    std::string text =
        "Sound " + std::to_string(r.serialId) + " '" + r.assetPath + "' in group '" + r.groupName + "': " + error;
    engine::Log::Error(text);
    if (onFailure_) onFailure_(r.serialId, r.assetPath, text, r.userData);
}

void SoundManager::Complete(Request& r) {
    // Stopped while loading: dropped without a word.
    if (loading_.erase(r.serialId) == 0) return;
    // The group is looked up now and not in PlaySound, so one added while the request waited is
    // found, and a missing one is reported through the failure callback.
    Group* g = FindGroup(r.groupName);
    if (!g) return Fail(r, "the sound group does not exist");
    if (g->agents.empty()) return Fail(r, "the sound group has no agent");

    engine::AudioClipId clip = 0;
    auto cached = clips_.find(r.assetPath);
    if (cached != clips_.end()) {
        clip = cached->second;
    } else {
        std::string bytes, error;
        if (!reader_(r.assetPath, bytes, error)) return Fail(r, error);
        clip = device_.LoadClip(r.assetPath, bytes, error);
        if (!clip) return Fail(r, "not a playable clip (" + error + ")");
        // Clips stay cached by path until the manager is destroyed, even if this sound then gets
        // no agent. Failed loads are not cached, so the next request reads the asset again.
        clips_[r.assetPath] = clip;
    }

    // A free agent, else the lowest-priority one below this sound (or equal, unless the group
    // keeps sounds of the same priority).
    Agent* target = nullptr;
    // With busy agents at priorities 5, 2 and 3, a sound of priority 4 takes the one at 2. A sound
    // of priority 2 takes it too, unless avoidSamePriority is set, in which case it fails. A free
    // agent ends the search even after a replaceable one was found.
    for (auto& a : g->agents) {
        if (!AgentBusy(a)) {
            target = &a;
            break;
        }
        bool replaceable = a.priority < r.priority || (!g->avoidSamePriority && a.priority == r.priority);
        if (replaceable && (!target || a.priority < target->priority)) target = &a;
    }
    if (!target) return Fail(r, "ignored: every agent plays a sound of higher priority");
    if (AgentBusy(*target)) device_.Stop(target->channel);

    // The agent is filled in before Play because AgentVolume reads its volume and mute flag.
    target->serialId = r.serialId;
    target->priority = r.priority;
    target->volume = r.params.volume;
    target->muteInGroup = r.params.muteInSoundGroup;
    engine::AudioPlayOptions options;
    options.loop = r.params.loop;
    options.volume = AgentVolume(*g, *target);
    options.startTime = r.params.time;
    target->channel = device_.Play(clip, options);
    if (!target->channel) {
        // Clearing the id hands the agent back; a sound it replaced has already been stopped.
        target->serialId = 0;
        return Fail(r, "the audio device has no free channel");
    }
    if (onSuccess_) onSuccess_(r.serialId, r.assetPath, float(NowSeconds() - r.startSeconds), r.userData);
}

bool SoundManager::IsPlayingSound(int serialId) const {
    for (const auto& g : groups_)
        for (const auto& a : g.agents)
            if (a.serialId == serialId) return AgentBusy(a);
    return false;
}

bool SoundManager::StopSound(int serialId) {
    // The posted job still runs, but Complete finds the id gone and returns without a callback.
    if (loading_.erase(serialId)) return true;
    Agent* a = FindAgent(serialId);
    if (!a) return false;
    device_.Stop(a->channel);
    *a = Agent{};
    return true;
}

void SoundManager::StopAllLoadedSounds() {
    for (auto& g : groups_)
        for (auto& a : g.agents) {
            if (a.serialId) device_.Stop(a.channel);
            // Sounds still loading are untouched and can start afterwards; StopAllLoadingSounds
            // cancels those.
            a = Agent{};
        }
}

void SoundManager::StopAllLoadingSounds() {
    loading_.clear();
}

bool SoundManager::PauseSound(int serialId) {
    Agent* a = FindAgent(serialId);
    if (!a || !AgentBusy(*a)) return false;
    device_.Pause(a->channel);
    return true;
}

bool SoundManager::ResumeSound(int serialId) {
    Agent* a = FindAgent(serialId);
    if (!a || !AgentBusy(*a)) return false;
    device_.Resume(a->channel);
    return true;
}

void SoundManager::Update(float dt) {
    // The device advances first, so a sound that ends in this step frees its agent in the same
    // call.
    device_.Update(dt);
    for (auto& g : groups_)
        for (auto& a : g.agents)
            if (a.serialId && !device_.IsPlaying(a.channel)) a = Agent{};
}

// The device is declared before the manager, so it is built first and destroyed last; the
// manager's destructor still calls it.
SoundSystem::SoundSystem(LoadQueue& queue, std::unique_ptr<engine::AudioDevice> device, AssetReader reader)
    : device_(device ? std::move(device) : std::make_unique<engine::NullAudioDevice>()),
      manager_(std::make_unique<SoundManager>(queue, *device_, std::move(reader))) {}

void SoundSystem::OnUpdate() {
    // Unscaled time keeps sounds running at normal speed when the game's time scale changes.
    manager_->Update(world_ ? world_->GetTime().unscaledDeltaTime : 0.0f);
}

SoundManager& InstallSound(engine::World& world, std::unique_ptr<engine::AudioDevice> device, AssetReader reader) {
    // On a later call the device and reader passed in are not used.
    if (auto* s = world.GetSystem<SoundSystem>()) return s->Manager();
    LoadQueue& queue = InstallLoadQueue(world);
    return world.AddSystem(std::make_unique<SoundSystem>(queue, std::move(device), std::move(reader)))->Manager();
}

}  // namespace framework
