/*
 * Chooses between silence and the default OpenAL device, and logs the outcome; a null result means
 * a silent game.
 */
#include "engine/app/PlatformAudio.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> OpenPlatformAudio(const AppOptions& options) {
  // The first match names the reason, so a headless run with --no-audio is logged as "a headless
  // run".
  const char* off = options.headless              ? "a headless run"
                    : !options.screenshot.empty() ? "a screenshot run"
                    : !options.audio              ? "--no-audio"
                                                  : nullptr;
  if (off) {
    Log::Info("audio: off for ", off, "; the game is silent");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<OpenAlDevice> device = OpenAlDevice::OpenDefault(error);
  if (!device) {
    Log::Info("audio: no audio device (", error, "); the game is silent");
    return nullptr;
  }
  Log::Info("audio: ", device->description());
  return device;
}

}  // namespace engine
