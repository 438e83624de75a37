// An AudioDevice for tests: keeps what it was told (every start with its
// clip, gain, pitch and place, and each later change) and plays its voices
// on a clock the test advances, so a test can see which sounds play, in
// which order, how loud, and that a pause holds them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace test {

class RecordingAudioDevice : public engine::AudioDevice {
 public:
  struct Started {
    std::string clip;
    engine::VoiceStart start;
    int voice;
  };
  struct Voice {
    int buffer = 0;
    bool playing = false;
    bool loop = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    engine::Vec3 position{0.0f};
    double frame = 0.0;  // how far it has played
  };

  std::string description() const override { return "a recording device"; }

  int CreateBuffer(const engine::AudioClip& clip) override {
    buffers_[++lastBuffer_] = clip;
    return lastBuffer_;
  }
  void DestroyBuffer(int buffer) override { buffers_.erase(buffer); }
  int CreateVoice() override {
    if (static_cast<int>(voices_.size()) >= voiceLimit) return 0;
    voices_[++lastVoice_] = Voice{};
    return lastVoice_;
  }
  void DestroyVoice(int voice) override { voices_.erase(voice); }

  void Start(int voice, const engine::VoiceStart& s) override {
    Voice& v = voices_.at(voice);
    v = Voice{s.buffer, true, s.loop, s.gain, s.pitch, s.position, 0.0};
    starts.push_back({buffers_.at(s.buffer).name(), s, voice});
  }
  void Stop(int voice) override {
    voices_.at(voice).playing = false;
    log.push_back("stop " + ClipOf(voice));
  }
  void SetGain(int voice, float gain) override { voices_.at(voice).gain = gain; }
  void SetPitch(int voice, float pitch) override { voices_.at(voice).pitch = pitch; }
  void SetPosition(int voice, engine::Vec3 p) override { voices_.at(voice).position = p; }
  bool IsPlaying(int voice) const override { return voices_.at(voice).playing; }
  void SetPaused(bool paused) override {
    paused_ = paused;
    log.push_back(paused ? "pause" : "resume");
  }
  void SetListener(const engine::ListenerPose& pose) override { listener = pose; }

  // Plays every voice on for `seconds` unless paused; one-shots end at their last frame.
  void Advance(double seconds) {
    if (paused_) return;
    for (auto& [id, v] : voices_) {
      if (!v.playing) continue;
      const engine::AudioClip& clip = buffers_.at(v.buffer);
      v.frame += seconds * clip.sampleRate() * v.pitch;
      mixedSeconds += seconds;
      if (v.frame >= static_cast<double>(clip.frames()) && !v.loop) v.playing = false;
    }
  }

  // The voice that plays `clip` now, or null.
  const Voice* Playing(const std::string& clip) const {
    for (const auto& [id, v] : voices_)
      if (v.playing && buffers_.at(v.buffer).name() == clip) return &v;
    return nullptr;
  }
  std::vector<std::string> StartedClips() const {
    std::vector<std::string> out;
    for (const Started& s : starts) out.push_back(s.clip);
    return out;
  }
  bool paused() const { return paused_; }
  size_t bufferCount() const { return buffers_.size(); }

  std::vector<Started> starts;
  std::vector<std::string> log;
  engine::ListenerPose listener;
  double mixedSeconds = 0.0;  // voice-seconds played
  int voiceLimit = 64;

 private:
  std::string ClipOf(int voice) const {
    auto b = buffers_.find(voices_.at(voice).buffer);
    return b == buffers_.end() ? "?" : b->second.name();
  }

  std::map<int, engine::AudioClip> buffers_;
  std::map<int, Voice> voices_;
  int lastBuffer_ = 0;
  int lastVoice_ = 0;
  bool paused_ = false;
};

}  // namespace test
