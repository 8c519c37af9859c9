/*
 * Keeps a silent model of playback in maps: clips by id, and channels that each refer to a clip by
 * its id. Play adds a channel, Update moves the unpaused ones forward and drops one-shots that
 * reached their clip's length, and Stop or UnloadClip drop them early. Being in the channel map is
 * therefore what counts as playing. Ids not in the maps are ignored, or answered with 0, null or
 * an empty name.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine {

// The bytes are not decoded, so any input loads, error is left alone and the length stays 0 until
// SetClipLength.
AudioClipId NullAudioDevice::LoadClip(const std::string& name, const std::string& bytes, std::string& error) {
    AudioClipId id = nextClip_++;
    clips_[id] = Clip{name, 0};
    ++loadCount_;
    return id;
}

void NullAudioDevice::UnloadClip(AudioClipId clip) {
    clips_.erase(clip);
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (it->second.clip == clip)
            it = channels_.erase(it);
        else
            ++it;
    }
}

float NullAudioDevice::ClipLength(AudioClipId clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0f : it->second.length;
}

void NullAudioDevice::SetClipLength(AudioClipId clip, float seconds) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) it->second.length = seconds;
}

AudioChannelId NullAudioDevice::Play(AudioClipId clip, const AudioPlayOptions& options) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    AudioChannelId id = nextChannel_++;
    // Position starts at startTime, so a one-shot of a 2 second clip started at 1.5 ends after 0.5
    // seconds of updates.
    channels_[id] = Channel{clip, options, options.startTime, false};
    ++playCount_;
    ++playsByName_[it->second.name];
    return id;
}

void NullAudioDevice::Stop(AudioChannelId channel) {
    channels_.erase(channel);
}

void NullAudioDevice::Pause(AudioChannelId channel) {
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.paused = true;
}

void NullAudioDevice::Resume(AudioChannelId channel) {
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.paused = false;
}

void NullAudioDevice::SetVolume(AudioChannelId channel, float volume) {
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.options.volume = volume;
}

void NullAudioDevice::SetLooping(AudioChannelId channel, bool loop) {
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.options.loop = loop;
}

bool NullAudioDevice::IsPlaying(AudioChannelId channel) const {
    return channels_.count(channel) != 0;
}

void NullAudioDevice::Update(float dt) {
    finished_.clear();
    for (auto& [id, ch] : channels_) {
        if (ch.paused) continue;
        ch.position += dt;
        float length = ClipLength(ch.clip);
        if (ch.options.loop) {
            // With a length of 0 the loop below would subtract nothing and never end.
            if (length > 0)
                while (ch.position >= length) ch.position -= length;
        } else if (ch.position >= length) {
            // Erasing here would invalidate the iterator of the running loop, so ended ids are
            // gathered and erased after it.
            finished_.push_back(id);
        }
    }
    for (AudioChannelId id : finished_) channels_.erase(id);
}

int NullAudioDevice::AudibleChannelCount() const {
    int n = 0;
    for (const auto& [id, ch] : channels_)
        if (!ch.paused && ch.options.volume > 0) ++n;
    return n;
}

const NullAudioDevice::Channel* NullAudioDevice::FindChannel(AudioChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? nullptr : &it->second;
}

const std::string& NullAudioDevice::ClipName(AudioClipId clip) const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kNone;
    auto it = clips_.find(clip);
    return it == clips_.end() ? kNone : it->second.name;
}

int NullAudioDevice::PlayCountOf(const std::string& clipName) const {
    auto it = playsByName_.find(clipName);
    return it == playsByName_.end() ? 0 : it->second;
}

}  // namespace engine
