// The AudioDevice on OpenAL: OpenAL Soft on desktop, emscripten's OpenAL on
// Web Audio in the browser. Voices are OpenAL sources, clips are buffers.
// The engine's Y-up, +Z-forward, +X-right space is turned into OpenAL's
// right-handed one by flipping Z. On desktop a loopback device (OpenAL
// Soft's ALC_SOFT_loopback) mixes only when asked, so tests hear the real mix.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

// As <AL/alc.h> names them, on both platforms.
typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace engine {

class OpenAlDevice : public AudioDevice {
 public:
  // How far a world sound plays at full gain, and how far it fades to its least.
  static constexpr float kReferenceDistance = 12.0f;
  static constexpr float kMaxDistance = 80.0f;

  // The platform's default output; null with the reason when there is none.
  static std::unique_ptr<OpenAlDevice> OpenDefault(std::string& error);
#ifndef __EMSCRIPTEN__
  // Mixes at `sampleRate` in stereo floats, only when Render is called.
  static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error);
  // The next `frames` stereo frames of the mix, interleaved left, right.
  std::vector<float> Render(int frames);
#endif

  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  std::string description() const override { return description_; }
  int CreateBuffer(const AudioClip& clip) override;
  void DestroyBuffer(int buffer) override;
  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Start(int voice, const VoiceStart& start) override;
  void Stop(int voice) override;
  void SetGain(int voice, float gain) override;
  void SetPitch(int voice, float pitch) override;
  void SetPosition(int voice, Vec3 position) override;
  bool IsPlaying(int voice) const override;
  void SetPaused(bool paused) override;
  void SetListener(const ListenerPose& pose) override;

 private:
  OpenAlDevice(ALCdevice* device, ALCcontext* context, std::string description);
  static std::unique_ptr<OpenAlDevice> WithContext(ALCdevice* device, const int* attributes,
                                                   std::string name, std::string& error);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::string description_;
  std::vector<int> voices_;
  std::vector<int> heldByPause_;  // the voices the pause stopped, to go on at resume
  bool paused_ = false;
};

}  // namespace engine
