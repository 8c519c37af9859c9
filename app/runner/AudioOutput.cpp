/*
 * Chooses the sound device for a run and pauses or resumes its sounds. PauseAudio finds the open
 * mixer through Active, so the caller need not keep the device.
 */
#include "app/runner/AudioOutput.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

#if MAROVA_HAS_WINDOW
#include "render/MixerAudioDevice.h"
#endif

namespace marova::app {

std::unique_ptr<engine::AudioDevice> CreateAudioDevice(bool headless) {
#if MAROVA_HAS_WINDOW
    if (!headless) {
        std::string err;
        // A failed open is logged and drops through to the silent device.
        if (auto d = render::MixerAudioDevice::Open(err)) return d;
        engine::Log::Error("no sound: " + err);
    }
#endif
    return std::make_unique<engine::NullAudioDevice>();
}

void PauseAudio(bool paused) {
#if MAROVA_HAS_WINDOW
    if (auto* d = render::MixerAudioDevice::Active()) paused ? d->PauseAll() : d->ResumeAll();
#else
    (void)paused;
#endif
}

}  // namespace marova::app
