/*
 * Maps named clips and SoundIds onto a limited pool of device voices. Play finds the clip, takes a
 * voice from FreeVoice and stamps it with a new id; later calls look that id up and do nothing
 * once it is gone. Voices exist only while there is a device, so a voice that was found implies a
 * device to call. Gain is kept per voice and combined with group volume and mute each time it is
 * sent. OnEndOfFrame moves the listener and following sounds, and frees voices whose sound has
 * ended.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Zero passes; negative, infinite and NaN values give the fallback.
float Sane(float value, float fallback) {
  return std::isfinite(value) && value >= 0.0f ? value : fallback;
}

}  // namespace

AudioSystem::AudioSystem(World&) {}

AudioSystem::~AudioSystem() { ReleaseDevice(); }

// Voices go before buffers, because OpenAL will not delete a buffer still attached to a source.
// Clips stay, with buffer 0, ready for upload to another device. Clearing the voices makes every
// earlier SoundId stale.
void AudioSystem::ReleaseDevice() {
  if (!device_) return;
  for (Voice& v : voices_) {
    device_->Stop(v.deviceVoice);
    device_->DestroyVoice(v.deviceVoice);
  }
  voices_.clear();
  for (auto& [name, c] : clips_) {
    if (c.buffer) device_->DestroyBuffer(c.buffer);
    c.buffer = 0;
  }
  musicId_ = 0;
  device_.reset();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Copied because the member is cleared below; the music then starts again from its beginning on
  // the new device.
  std::string music = musicClip_;
  ReleaseDevice();
  musicClip_.clear();
  device_ = std::move(device);
  if (!device_) return;
  for (auto& [name, c] : clips_) c.buffer = device_->CreateBuffer(c.clip);
  // Passed on before the music starts, so that under a pause it waits at its beginning.
  if (paused()) device_->SetPaused(true);
  UpdateListener();
  if (!music.empty()) PlayMusic(music);
}

void AudioSystem::AddClip(AudioClip clip) {
  std::string name = clip.name();
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    // Sounds must let go of the old buffer before it is destroyed. If the music was playing this
    // clip, Stop also forgets it, so it does not start again with the new samples.
    for (Voice& v : voices_)
      if (v.id && v.clip == name) Stop(v.id);
    if (device_ && it->second.buffer) device_->DestroyBuffer(it->second.buffer);
    clips_.erase(it);
  }
  Clip c{std::move(clip), 0};
  if (device_) c.buffer = device_->CreateBuffer(c.clip);
  clips_.emplace(name, std::move(c));
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second.clip;
}

AudioSystem::Voice* AudioSystem::Find(SoundId id) {
  // Free voices carry id 0, so without this test a lookup of 0 would return one of them.
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(SoundId id) const {
  return const_cast<AudioSystem*>(this)->Find(id);
}

// Tries a free or finished voice, then a new one, then the oldest one-shot. The pointer holds only
// until voices_ next grows.
AudioSystem::Voice* AudioSystem::FreeVoice() {
  for (Voice& v : voices_)
    if (v.id == 0 || (!v.loop && !device_->IsPlaying(v.deviceVoice))) return &v;
  if (static_cast<int>(voices_.size()) < kMaxVoices) {
    if (int made = device_->CreateVoice()) {
      Voice fresh;
      fresh.deviceVoice = made;
      voices_.push_back(fresh);
      return &voices_.back();
    }
  }
  // Every voice is busy: the oldest one-shot gives way, as the newest sound matters most.
  Voice* oldest = nullptr;
  // A lower start number is older. If every voice is looping the result is null and Play returns
  // 0.
  for (Voice& v : voices_)
    if (!v.loop && (!oldest || v.started < oldest->started)) oldest = &v;
  if (oldest) device_->Stop(oldest->deviceVoice);
  return oldest;
}

float AudioSystem::EffectiveGain(const Voice& voice) const {
  // A voice at 0.8 in a group at 0.5 plays at 0.4. Muting leaves the stored gain alone, so
  // unmuting restores it.
  return muted_ ? 0.0f : voice.gain * volumes_[static_cast<int>(voice.group)];
}

SoundId AudioSystem::Play(const std::string& clip, const SoundOptions& options) {
  if (!device_) return 0;  // silent: nothing is made, so nothing is missing
  auto it = clips_.find(clip);
  if (it == clips_.end()) {
    // Each missing name is logged once, even if the game asks for it every frame.
    if (std::find(warned_.begin(), warned_.end(), clip) == warned_.end()) {
      warned_.push_back(clip);
      Log::Warn("audio: no sound named '", clip, "'");
    }
    return 0;
  }
  if (!it->second.buffer) return 0;
  Voice* voice = FreeVoice();
  if (!voice) return 0;
  // Ids count up, so an old id cannot reach the new sound in a voice that was taken over.
  voice->id = nextId_++;
  voice->clip = clip;
  voice->group = options.group;
  voice->gain = Sane(options.gain, 1.0f);
  voice->loop = options.loop;
  voice->follow = options.follow;
  // Fixed for the life of the sound: SetPosition ignores a voice that started without a position
  // or an object to follow.
  voice->spatial = options.position.has_value() || static_cast<bool>(options.follow);
  voice->started = ++starts_;
  VoiceStart start;
  start.buffer = it->second.buffer;
  start.loop = options.loop;
  start.gain = EffectiveGain(*voice);
  // Sane accepts 0, which is no usable pitch, so a second test turns it into 1.
  start.pitch = Sane(options.pitch, 1.0f) > 0.0f ? Sane(options.pitch, 1.0f) : 1.0f;
  start.spatial = voice->spatial;
  // A living object to follow wins over a given position.
  if (GameObject* target = options.follow.get())
    start.position = target->transform().position();
  else if (options.position)
    start.position = *options.position;
  device_->Start(voice->deviceVoice, start);
  return voice->id;
}

void AudioSystem::Stop(SoundId id) {
  Voice* v = Find(id);
  if (!v) return;
  device_->Stop(v->deviceVoice);
  v->id = 0;
  v->follow = nullptr;
  // Stopping the music through its id must also forget its name, or a later device would start it
  // again.
  if (id == musicId_) {
    musicId_ = 0;
    musicClip_.clear();
  }
}

void AudioSystem::StopAll() {
  for (Voice& v : voices_)
    if (v.id) Stop(v.id);
}

bool AudioSystem::IsPlaying(SoundId id) const {
  const Voice* v = Find(id);
  // A loop plays until it is stopped, so the device is asked only about one-shots.
  return v && (v->loop || device_->IsPlaying(v->deviceVoice));
}

int AudioSystem::playingCount() const {
  int n = 0;
  for (const Voice& v : voices_)
    if (v.id && IsPlaying(v.id)) ++n;
  return n;
}

void AudioSystem::SetGain(SoundId id, float gain) {
  if (Voice* v = Find(id)) {
    // An invalid gain keeps the current one.
    v->gain = Sane(gain, v->gain);
    device_->SetGain(v->deviceVoice, EffectiveGain(*v));
  }
}

void AudioSystem::SetPitch(SoundId id, float pitch) {
  if (Voice* v = Find(id); v && std::isfinite(pitch) && pitch > 0.0f)
    device_->SetPitch(v->deviceVoice, pitch);
}

void AudioSystem::SetPosition(SoundId id, Vec3 position) {
  if (Voice* v = Find(id); v && v->spatial) device_->SetPosition(v->deviceVoice, position);
}

SoundId AudioSystem::PlayMusic(const std::string& clip, float gain) {
  // Asking for the running music again only changes its gain, without a restart.
  if (clip == musicClip_ && IsPlaying(musicId_)) {
    SetGain(musicId_, gain);
    return musicId_;
  }
  StopMusic();
  musicClip_ = clip;  // kept while silent, so a device handed in later starts it
  SoundOptions options;
  options.group = AudioGroup::Music;
  options.gain = gain;
  options.loop = true;
  musicId_ = Play(clip, options);
  return musicId_;
}

void AudioSystem::StopMusic() {
  if (musicId_) Stop(musicId_);
  musicId_ = 0;
  // While silent there is a name but no id, so the name has to be cleared here too.
  musicClip_.clear();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  if (!std::isfinite(volume)) return;
  volumes_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
  ApplyGains();
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  ApplyGains();
}

void AudioSystem::ApplyGains() {
  if (!device_) return;
  for (const Voice& v : voices_)
    if (v.id) device_->SetGain(v.deviceVoice, EffectiveGain(v));
}

void AudioSystem::SetPaused(AudioPause reason, bool paused) {
  bool was = this->paused();
  int bit = static_cast<int>(reason);
  // Each reason is one bit. With both set the value is 3; lifting Game leaves 1, so the mix stays
  // held. The device hears only of changes between zero and non-zero.
  pauses_ = paused ? (pauses_ | bit) : (pauses_ & ~bit);
  if (device_ && was != this->paused()) device_->SetPaused(this->paused());
}

void AudioSystem::SetListener(GameObject* listener) {
  listener_ = Handle<GameObject>(listener);
  UpdateListener();
}

void AudioSystem::UpdateListener() {
  if (!device_) return;
  // Without a living listener the default pose is sent: the origin, facing +Z.
  ListenerPose pose;
  if (GameObject* l = listener_.get()) {
    pose.position = l->transform().position();
    pose.forward = l->transform().forward();
    pose.up = l->transform().up();
  }
  device_->SetListener(pose);
}

void AudioSystem::Follow(Voice& voice) {
  if (!voice.follow) return;
  // Once the target is gone the sound plays on at its last position.
  if (GameObject* target = voice.follow.get())
    device_->SetPosition(voice.deviceVoice, target->transform().position());
}

void AudioSystem::OnEndOfFrame(World&) {
  if (!device_) return;
  UpdateListener();
  for (Voice& v : voices_) {
    if (!v.id) continue;
    if (!v.loop && !device_->IsPlaying(v.deviceVoice)) {
      v.id = 0;  // ended by itself: the voice is free again
      v.follow = nullptr;
      continue;
    }
    Follow(v);
  }
}

}  // namespace engine
