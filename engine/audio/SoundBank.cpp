/*
 * Turns a JSON catalogue into named cues and, when there is a device, clips, then plays those cues
 * by name. Load comes first: it checks each entry, hands the synthesised clip to the AudioSystem
 * under the cue's own name, and puts the new tables in place at the end. Play and SetParameter
 * look the cue up by name and let it work out gain and pitch, so an id passed to SetParameter must
 * go with the name it was started under.
 */
#include "engine/audio/SoundBank.h"

#include <chrono>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Without the key the range stays 1 to 1, a factor that changes nothing. The first value may be
// the larger, which makes the cue fall as its parameter rises.
SoundCue::Range RangeOf(const JsonField& f, const std::string& key) {
  SoundCue::Range r;
  if (!f.Has(key)) return r;
  JsonField pair = f[key];
  if (!pair.IsArray() || pair.size() != 2) pair.Fail("expected [value at 0, value at 1]");
  r.from = pair[size_t{0}].AsFloat();
  r.to = pair[size_t{1}].AsFloat();
  if (!(r.from >= 0.0f) || !(r.to >= 0.0f)) pair.Fail("expected values of at least 0");
  return r;
}

AudioGroup GroupOf(const JsonField& f) {
  std::string g = f.String("group", "effects");
  if (g == "effects") return AudioGroup::Effects;
  if (g == "music") return AudioGroup::Music;
  // Reached only when a group is given, since the fall-back matches above. Fail throws, so no
  // return is needed.
  f["group"].Fail("expected \"effects\" or \"music\"");
}

SoundCue ReadCue(const std::string& name, const JsonField& f) {
  SoundCue cue;
  cue.name = name;
  cue.group = GroupOf(f);
  cue.gain = f.Float("gain", 1.0f);
  cue.pitch = f.Float("pitch", 1.0f);
  if (!(cue.gain >= 0.0f)) f["gain"].Fail("expected a number of at least 0");
  if (!(cue.pitch > 0.0f)) f["pitch"].Fail("expected a number above 0");
  cue.loop = f.Bool("loop", false);
  cue.spatial = f.Bool("spatial", false);
  if (f.Has("parameter")) {
    cue.parameterGain = RangeOf(f["parameter"], "gain");
    cue.parameterPitch = RangeOf(f["parameter"], "pitch");
  }
  cue.stepSemitones = f.Float("stepSemitones", 0.0f);
  cue.maxSteps = f.Int("maxSteps", 0);
  return cue;
}

}  // namespace

CuePlay CuePlay::Following(GameObject* object) {
  CuePlay p;
  p.follow = Handle<GameObject>(object);
  return p;
}

SoundBank::SoundBank(World& world) : audio_(world.system<AudioSystem>()) {}

void SoundBank::Load(const std::string& path) {
  JsonField root = Resources::Load(path);
  int rate = root.Int("sampleRate", 22050);
  if (rate < 8000 || rate > 48000) root["sampleRate"].Fail("expected 8000 to 48000");
  JsonField sounds = root["sounds"];
  if (!sounds.IsObject()) sounds.Fail("expected an object of sounds by name");
  auto began = std::chrono::steady_clock::now();
  std::map<std::string, SoundCue> cues;
  for (auto it = sounds.raw().begin(); it != sounds.raw().end(); ++it) {
    JsonField entry = sounds[it.key()];
    cues[it.key()] = ReadCue(it.key(), entry);
    // A silent game (headless, no device) would spend the time for nothing.
    if (!audio_.silent()) audio_.AddClip(SynthesizeSound(it.key(), entry["synth"], rate));
  }
  std::string music = root.String("music", "");
  // Checked after the loop, once cues holds every name.
  if (!music.empty() && !cues.count(music)) root["music"].Fail("names no sound of the catalogue");
  makeSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Replaced only when the whole catalogue has been read, so a throw above leaves the earlier cues
  // and music name in place.
  cues_ = std::move(cues);
  music_ = music;
  if (!audio_.silent())
    Log::Info("audio: ", cues_.size(), " sounds made in ",
              static_cast<int>(makeSeconds_ * 1000.0 + 0.5), " ms");
}

const SoundCue* SoundBank::Find(const std::string& name) const {
  auto it = cues_.find(name);
  return it == cues_.end() ? nullptr : &it->second;
}

SoundId SoundBank::Play(const std::string& name, const CuePlay& play) {
  const SoundCue* cue = Find(name);
  if (!cue) return audio_.Play(name);  // the audio system says once that there is no such sound
  SoundOptions o;
  o.group = cue->group;
  o.gain = cue->GainAt(play.parameter);
  o.pitch = cue->PitchAt(play.parameter, play.step);
  o.loop = cue->loop;
  // For a cue that is not spatial the caller's position and object are dropped, and it plays at
  // the listener.
  if (cue->spatial) {
    o.position = play.position;
    o.follow = play.follow;
  }
  return audio_.Play(name, o);
}

// Does nothing for an unknown name or a sound that has ended. The step counts as 0 here, so the
// pitch follows the parameter alone.
void SoundBank::SetParameter(SoundId id, const std::string& name, float parameter) {
  const SoundCue* cue = Find(name);
  if (!cue || !audio_.IsPlaying(id)) return;
  audio_.SetGain(id, cue->GainAt(parameter));
  audio_.SetPitch(id, cue->PitchAt(parameter, 0));
}

SoundId SoundBank::PlayMusic() {
  const SoundCue* cue = Find(music_);
  return cue ? audio_.PlayMusic(music_, cue->gain) : 0;
}

}  // namespace engine
