// Opens the sound output for a run and says in one log line what it got:
// the platform's OpenAL device for a window or page, nothing (a silent game)
// for a headless or screenshot run, with --no-audio, or when there is no
// device to open.
#pragma once

#include <memory>

#include "engine/app/AppOptions.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> OpenPlatformAudio(const AppOptions& options);

}  // namespace engine
