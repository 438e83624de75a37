// Sound effects and music of one World. The app hands in the platform's
// AudioDevice (OpenAL); without one the game is silent and every call is
// accepted and dropped, so the game never checks. Clips are added by name
// and played by name; each playing sound gets a SoundId through which its
// gain, pitch and position can follow the game. Volume groups (music,
// effects) and a master mute scale every voice; a pause (the app in the
// background, or the game's own) holds the whole mix where it is.
// World sounds are placed against a listener object, normally the camera.
// At most kMaxVoices play at once: a new sound takes over the oldest
// one-shot effect when all are busy; loops are never taken over.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundOptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class GameObject;
class World;

// Why the mix is held: each reason lifts on its own.
enum class AudioPause { Application = 1, Game = 2 };

class AudioSystem : public WorldSystem {
 public:
  static constexpr int kMaxVoices = 32;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  int order() const override { return 900; }  // after the frame's moves, before Input's reset
  void OnEndOfFrame(World& world) override;

  // Null silences the game. Clips already added are uploaded to the new device.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice* device() const { return device_.get(); }
  bool silent() const { return device_ == nullptr; }

  // Replaces a clip of the same name (sounds playing it stop).
  void AddClip(AudioClip clip);
  const AudioClip* FindClip(const std::string& name) const;
  size_t clipCount() const { return clips_.size(); }

  SoundId Play(const std::string& clip, const SoundOptions& options = {});
  void Stop(SoundId id);
  void StopAll();
  // Playing or paused; false once a one-shot sound has ended or was stopped.
  bool IsPlaying(SoundId id) const;
  void SetGain(SoundId id, float gain);
  void SetPitch(SoundId id, float pitch);
  void SetPosition(SoundId id, Vec3 position);
  int playingCount() const;

  // One music loop at a time, in the music group; the same clip again keeps it going.
  SoundId PlayMusic(const std::string& clip, float gain = 1.0f);
  void StopMusic();
  const std::string& music() const { return musicClip_; }

  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return volumes_[static_cast<int>(group)]; }
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  void SetPaused(AudioPause reason, bool paused);
  bool paused() const { return pauses_ != 0; }

  // World sounds are heard from this object (none: the origin, facing +Z).
  void SetListener(GameObject* listener);

 private:
  struct Clip {
    AudioClip clip;
    int buffer = 0;
  };
  struct Voice {
    int deviceVoice = 0;
    SoundId id = 0;  // 0: free
    std::string clip;
    AudioGroup group = AudioGroup::Effects;
    float gain = 1.0f;
    bool loop = false;
    bool spatial = false;
    Handle<GameObject> follow;
    long long started = 0;
  };

  Voice* Find(SoundId id);
  const Voice* Find(SoundId id) const;
  Voice* FreeVoice();
  float EffectiveGain(const Voice& voice) const;
  void ApplyGains();
  void ReleaseDevice();
  void UpdateListener();
  void Follow(Voice& voice);

  std::unique_ptr<AudioDevice> device_;
  std::map<std::string, Clip> clips_;
  std::vector<Voice> voices_;
  SoundId nextId_ = 1;
  long long starts_ = 0;
  float volumes_[kAudioGroupCount] = {1.0f, 1.0f};
  bool muted_ = false;
  int pauses_ = 0;
  SoundId musicId_ = 0;
  std::string musicClip_;
  Handle<GameObject> listener_;
  std::vector<std::string> warned_;
};

}  // namespace engine
