#pragma once
// The sound output for a run, made before the framework's sound player is installed:
//   framework::InstallSound(world, CreateAudioDevice(options.headless), reader);  // then InstallFramework
// Window runs get the SDL2_mixer device; headless runs, builds without a window back end, and
// machines where no audio device opens get the silent NullAudioDevice.
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace marova::app {

std::unique_ptr<engine::AudioDevice> CreateAudioDevice(bool headless);
// While the window is out of focus every sound holds (no-ops without the mixer device).
void PauseAudio(bool paused);

}  // namespace marova::app
