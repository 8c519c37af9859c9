/*
 * Plays clips through SDL_mixer and keeps its own record of each sound. LoadClip makes a decoded
 * chunk or a music stream; Play starts it and files a Channel under a fresh id, while owner_ and
 * musicOwner_ map the mixer's slots back to those ids. Update must be called regularly: it
 * restarts loops the mixer doesn't run itself and drops sounds that have ended. Stop, UnloadClip
 * and a replacing Play also remove records, so each slot has at most one.
 */
#include "render/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {
MixerAudioDevice* g_active = nullptr;
int MixVolume(float v) {
    // Maps 0..1 to 0..128, so 0.5 gives 64. The clamp matters because the mixer treats a negative
    // volume as a query and changes nothing.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (g_active) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // wav needs no decoder; a missing one fails at load time
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Created only once the mixer is open, since the destructor closes it; the failure paths above
    // undo their own steps.
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
    Uint16 format = 0;
    // The opened format can differ from the requested one, and the length and offset sums need the
    // real values.
    Mix_QuerySpec(&d->frequency_, &format, &d->outChannels_);
    d->bytesPerSample_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    Mix_AllocateChannels(kChannels);
    // 0 marks a free slot, which works because channel ids start at 1.
    d->owner_.assign(kChannels, 0);
    d->finished_.reserve(kChannels);
    g_active = d.get();
    return d;
}

MixerAudioDevice* MixerAudioDevice::Active() {
    return g_active;
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Partial chunks point into the clips' sample buffers, so they go before the clips, and
    // everything is freed before the mixer closes.
    for (auto& [id, c] : channels_)
        if (c.partial) Mix_FreeChunk(c.partial);
    for (auto& [id, c] : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (g_active == this) g_active = nullptr;
}

float MixerAudioDevice::ChunkLength(const Mix_Chunk* chunk) const {
    // Chunks are held in the output format: at 44100 Hz, stereo, 2 bytes per sample, 352800 bytes
    // last 2 seconds.
    const double bytesPerSecond = static_cast<double>(frequency_) * outChannels_ * bytesPerSample_;
    return bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0;
}

engine::AudioClipId MixerAudioDevice::LoadClip(const std::string& name, const std::string& bytes, std::string& error) {
    if (bytes.empty()) {
        error = name + ": the clip is empty";
        return 0;
    }
    const engine::AudioClipId id = nextClip_;
    Clip& clip = clips_[id];
    clip.name = name;
    if (bytes.size() >= kStreamBytes) {
        // The stream reads from this copy for as long as the music exists. The clip is filled in
        // place in the map, whose elements don't move when others are added.
        clip.bytes = bytes;
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
        // The 1 hands rw over to the mixer, which closes it.
        clip.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (clip.music) {
            double len = Mix_MusicDuration(clip.music);
            clip.length = len > 0 ? static_cast<float>(len) : 0;
        }
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        clip.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (clip.chunk) clip.length = ChunkLength(clip.chunk);
    }
    if (!clip.chunk && !clip.music) {
        error = name + ": not a playable clip (" + Mix_GetError() + ")";
        // The id was never given out, so the next load can use it.
        clips_.erase(id);
        return 0;
    }
    ++nextClip_;
    return id;
}

void MixerAudioDevice::UnloadClip(engine::AudioClipId id) {
    auto it = clips_.find(id);
    if (it == clips_.end()) return;
    // Sounds of this clip must stop first: they play from its data, and a partial chunk shares its
    // buffer.
    for (auto c = channels_.begin(); c != channels_.end();) {
        if (c->second.clip == id) {
            Release(c->second);
            c = channels_.erase(c);
        } else {
            ++c;
        }
    }
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    if (it->second.music) Mix_FreeMusic(it->second.music);
    clips_.erase(it);
}

float MixerAudioDevice::ClipLength(engine::AudioClipId id) const {
    auto it = clips_.find(id);
    return it == clips_.end() ? 0 : it->second.length;
}

// Silences the sound and frees its partial chunk, but leaves the record in channels_ for the
// caller to erase.
void MixerAudioDevice::Release(Channel& c) {
    if (c.mixChannel >= 0) {
        if (owner_[static_cast<size_t>(c.mixChannel)] != 0) {
            Mix_HaltChannel(c.mixChannel);
            owner_[static_cast<size_t>(c.mixChannel)] = 0;
        }
    } else if (musicOwner_ != 0) {
        Mix_HaltMusic();
        musicOwner_ = 0;
    }
    if (c.partial) {
        Mix_FreeChunk(c.partial);
        c.partial = nullptr;
    }
}

// Returns 0 for an unknown clip or when the mixer can't start the sound; the record is stored only
// after a successful start.
engine::AudioChannelId MixerAudioDevice::Play(engine::AudioClipId clipId, const engine::AudioPlayOptions& o) {
    auto it = clips_.find(clipId);
    if (it == clips_.end()) return 0;
    Clip& clip = it->second;
    const engine::AudioChannelId id = nextChannel_++;
    Channel ch;
    ch.clip = clipId;
    ch.loop = o.loop;
    ch.startTicks = SDL_GetTicks();
    if (clip.music) {
        if (musicOwner_) {  // one stream: the new music replaces the old
            auto old = channels_.find(musicOwner_);
            if (old != channels_.end()) {
                Release(old->second);
                channels_.erase(old);
            }
        }
        Mix_VolumeMusic(MixVolume(o.volume));
        if (Mix_PlayMusic(clip.music, o.loop ? -1 : 1) != 0) return 0;
        // The position applies to the music being played, so it is set after the start.
        if (o.startTime > 0) Mix_SetMusicPosition(o.startTime);
        if (allPaused_) Mix_PauseMusic();
        ch.loopsNatively = o.loop;
        musicOwner_ = id;
    } else {
        Mix_Chunk* source = clip.chunk;
        if (o.startTime > 0 && o.startTime < clip.length) {
            // The rest of the samples from the start time on, sharing the clip's buffer.
            const Uint32 frame = static_cast<Uint32>(outChannels_ * bytesPerSample_);
            // Whole frames keep left and right samples in place: 1.5 s at 44100 Hz is frame 66150,
            // byte 264600 with 4-byte frames.
            Uint32 offset = static_cast<Uint32>(o.startTime * frequency_) * frame;
            offset = std::min(offset, clip.chunk->alen - clip.chunk->alen % frame);
            ch.partial = Mix_QuickLoad_RAW(clip.chunk->abuf + offset, clip.chunk->alen - offset);
            if (ch.partial) source = ch.partial;
        }
        // A partial start plays once; Update then loops the whole clip.
        const bool native = o.loop && source == clip.chunk;
        // Here 0 means no repeats, so the chunk plays once; Mix_PlayMusic above takes 1 for a
        // single play.
        int m = Mix_PlayChannel(-1, source, native ? -1 : 0);
        if (m < 0 || m >= kChannels) {
            if (ch.partial) Mix_FreeChunk(ch.partial);
            return 0;
        }
        // The slot's last sound ended but Update hasn't dropped it yet. Its record is removed by
        // hand, as Release would halt the slot that now plays the new sound.
        if (engine::AudioChannelId prev = owner_[static_cast<size_t>(m)]) {
            auto old = channels_.find(prev);
            if (old != channels_.end()) {
                if (old->second.partial) Mix_FreeChunk(old->second.partial);
                channels_.erase(old);
            }
        }
        owner_[static_cast<size_t>(m)] = id;
        Mix_Volume(m, MixVolume(o.volume));
        if (allPaused_) Mix_Pause(m);
        ch.mixChannel = m;
        ch.loopsNatively = native;
    }
    channels_[id] = ch;
    return id;
}

void MixerAudioDevice::Stop(engine::AudioChannelId id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    Release(it->second);
    channels_.erase(it);
}

void MixerAudioDevice::Pause(engine::AudioChannelId id) {
    auto it = channels_.find(id);
    if (it == channels_.end() || it->second.paused) return;
    it->second.paused = true;
    if (it->second.mixChannel >= 0)
        Mix_Pause(it->second.mixChannel);
    else
        Mix_PauseMusic();
}

void MixerAudioDevice::Resume(engine::AudioChannelId id) {
    auto it = channels_.find(id);
    if (it == channels_.end() || !it->second.paused) return;
    it->second.paused = false;
    // Only the sound's own pause is lifted while everything is held.
    if (allPaused_) return;  // comes back with ResumeAll
    if (it->second.mixChannel >= 0)
        Mix_Resume(it->second.mixChannel);
    else
        Mix_ResumeMusic();
}

void MixerAudioDevice::SetVolume(engine::AudioChannelId id, float v) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    if (it->second.mixChannel >= 0)
        Mix_Volume(it->second.mixChannel, MixVolume(v));
    else
        Mix_VolumeMusic(MixVolume(v));
}

void MixerAudioDevice::SetLooping(engine::AudioChannelId id, bool loop) {
    auto it = channels_.find(id);
    if (it == channels_.end() || it->second.loop == loop) return;
    Channel& c = it->second;
    c.loop = loop;
    if (!loop && c.loopsNatively && c.mixChannel >= 0) {
        // Let the current pass finish, then stop.
        const float len = clips_[c.clip].length;
        if (len > 0) {
            // Time left in the current pass: with a 2 s clip and 5.5 s elapsed, fmod gives 1.5, so
            // the channel expires in 500 ms. The minimum of 1 matters because 0 would clear the
            // expiry.
            float elapsed = static_cast<float>(SDL_GetTicks() - c.startTicks) / 1000.0f;
            float rest = len - std::fmod(elapsed, len);
            Mix_ExpireChannel(c.mixChannel, std::max(1, static_cast<int>(rest * 1000)));
        }
    }
}

bool MixerAudioDevice::IsPlaying(engine::AudioChannelId id) const {
    auto it = channels_.find(id);
    if (it == channels_.end()) return false;
    const Channel& c = it->second;
    // A paused sound still counts as playing, and so does a looping one that waits for Update to
    // restart it.
    if (c.paused) return true;
    if (c.mixChannel >= 0)
        return owner_[static_cast<size_t>(c.mixChannel)] == id && (Mix_Playing(c.mixChannel) || c.loop);
    return musicOwner_ == id && (Mix_PlayingMusic() || c.loop);
}

void MixerAudioDevice::Update(float) {
    finished_.clear();
    for (auto& [id, c] : channels_) {
        if (c.paused || allPaused_) continue;
        if (c.mixChannel >= 0) {
            if (Mix_Playing(c.mixChannel)) continue;
            if (c.loop) {  // a partial start or a loop switched on later: loop the whole clip from here
                if (c.partial) {
                    Mix_FreeChunk(c.partial);
                    c.partial = nullptr;
                }
                Mix_PlayChannel(c.mixChannel, clips_[c.clip].chunk, -1);
                c.loopsNatively = true;
                c.startTicks = SDL_GetTicks();
                continue;
            }
        } else {
            if (Mix_PlayingMusic()) continue;
            if (c.loop) {
                Mix_PlayMusic(clips_[c.clip].music, -1);
                continue;
            }
        }
        // Stop erases from channels_, which would break the loop over it, so ended ids are
        // gathered first.
        finished_.push_back(id);
    }
    for (engine::AudioChannelId id : finished_) Stop(id);
}

void MixerAudioDevice::PauseAll() {
    if (allPaused_) return;
    allPaused_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioDevice::ResumeAll() {
    if (!allPaused_) return;
    allPaused_ = false;
    // Resumed one by one, since Mix_Resume(-1) would also wake sounds paused on their own.
    for (auto& [id, c] : channels_) {
        if (c.paused) continue;
        if (c.mixChannel >= 0)
            Mix_Resume(c.mixChannel);
        else
            Mix_ResumeMusic();
    }
}

}  // namespace render
