// The sounds a game plays by name, read from a catalogue file in resources/
// and made at load (synthesised from each entry's recipe, see SoundSynth)
// into the World's AudioSystem. A catalogue:
//   { "sampleRate": 22050, "music": "<name>",
//     "sounds": { "<name>": { "group": "effects" | "music", "gain", "pitch",
//       "loop", "spatial", "parameter": { "gain": [at 0, at 1],
//       "pitch": [at 0, at 1] }, "stepSemitones", "maxSteps",
//       "synth": { recipe } } } }
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/audio/SoundCue.h"
#include "engine/audio/SoundOptions.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioSystem;
class GameObject;
class World;

struct CuePlay {
  float parameter = 0.0f;  // 0..1, for cues that follow one
  int step = 0;            // how far into a stream (pitch steps)
  // For spatial cues: where the sound is, or what it follows.
  std::optional<Vec3> position;
  Handle<GameObject> follow;

  static CuePlay Parameter(float value) {
    CuePlay p;
    p.parameter = value;
    return p;
  }
  static CuePlay Step(int value) {
    CuePlay p;
    p.step = value;
    return p;
  }
  static CuePlay At(Vec3 where) {
    CuePlay p;
    p.position = where;
    return p;
  }
  static CuePlay Following(GameObject* object);
};

class SoundBank : public WorldSystem {
 public:
  explicit SoundBank(World& world);

  // Reads the catalogue (a resource path such as "audio/sounds") and makes
  // every sound, when the AudioSystem has a device (a silent game makes
  // none: hand the device in first). Throws ResourceError naming the file
  // and field on a bad entry.
  void Load(const std::string& path);
  bool loaded() const { return !cues_.empty(); }
  // Wall-clock seconds the last Load spent making the sounds.
  double makeSeconds() const { return makeSeconds_; }

  const SoundCue* Find(const std::string& name) const;
  const std::map<std::string, SoundCue>& cues() const { return cues_; }
  const std::string& musicName() const { return music_; }

  // 0 when the name is unknown or nothing can play.
  SoundId Play(const std::string& name, const CuePlay& play = {});
  // Moves a playing cue's gain and pitch to follow `parameter`.
  void SetParameter(SoundId id, const std::string& name, float parameter);
  // The catalogue's music loop.
  SoundId PlayMusic();

 private:
  AudioSystem& audio_;
  std::map<std::string, SoundCue> cues_;
  std::string music_;
  double makeSeconds_ = 0.0;
};

}  // namespace engine
