// The platform's sound output as the AudioSystem drives it: clips uploaded
// as buffers, a fixed set of voices that each play one buffer, the listener's
// pose, and a pause for the whole mix. OpenAL is the real one (desktop and
// browser); tests put a recording device in its place.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

struct VoiceStart {
  int buffer = 0;
  bool loop = false;
  float gain = 1.0f;
  float pitch = 1.0f;
  // Spatial voices sit at `position` in the world; the others play at the
  // listener (interface sounds and music).
  bool spatial = false;
  Vec3 position{0.0f};
};

struct ListenerPose {
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // What the log names it by ("OpenAL Soft on <device>").
  virtual std::string description() const = 0;

  // Ids are positive; 0 means it could not be made.
  virtual int CreateBuffer(const AudioClip& clip) = 0;
  virtual void DestroyBuffer(int buffer) = 0;
  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;

  virtual void Start(int voice, const VoiceStart& start) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetPosition(int voice, Vec3 position) = 0;
  // Started and not yet at its end; a paused voice still counts.
  virtual bool IsPlaying(int voice) const = 0;

  // Paused, no voice advances; resumed, each goes on where it was.
  virtual void SetPaused(bool paused) = 0;
  virtual void SetListener(const ListenerPose& pose) = 0;
};

}  // namespace engine
