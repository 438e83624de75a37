/*
 * Builds a clip sample by sample: each layer of the recipe adds its notes or its steady tone into
 * one float buffer, and the sum is then scaled to the wanted peak. Within a note the pitch
 * advances a phase, the phase picks the oscillator's value, and filters, tremolo and envelope
 * shape it. A layer has one noise source, seeded from the sound's name and the layer's index, and
 * its notes draw from it in turn, so a change in rendering order changes the samples.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kLoopFade = 0.05f;  // seconds cross-faded over a loop point

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release are in seconds; sustain is a level.
struct Envelope {
  float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.01f;
};

// A freqEnd, lowpass or highpass of 0 means none.
struct Layer {
  Wave wave = Wave::Sine;
  float freq = 440.0f, freqEnd = 0.0f, gain = 1.0f;
  Envelope env;
  float lowpass = 0.0f, highpass = 0.0f;
  float tremoloRate = 0.0f, tremoloDepth = 0.0f;
  float vibratoRate = 0.0f, vibratoDepth = 0.0f;
};

struct Note {
  double start;  // seconds
  double length;
  float freq;
};

// A small deterministic noise source, so the same recipe gives the same sound.
class Noise {
 public:
  // A state of 0 would stay 0 through the shifts and give a constant -1, so it becomes 1.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

Wave WaveOf(const JsonField& f) {
  std::string w = f.AsString();
  if (w == "sine") return Wave::Sine;
  if (w == "triangle") return Wave::Triangle;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "noise") return Wave::Noise;
  f.Fail("expected sine, triangle, square, saw or noise");
}

float Positive(const JsonField& f, const std::string& key, float fallback) {
  float v = f.Float(key, fallback);
  if (!(v >= 0.0f) || !std::isfinite(v)) f[key].Fail("expected a number of at least 0");
  return v;
}

Layer ReadLayer(const JsonField& f) {
  Layer l;
  l.wave = f.Has("wave") ? WaveOf(f["wave"]) : Wave::Sine;
  l.freq = Positive(f, "freq", l.freq);
  // A note wins over freq when both are given.
  if (f.Has("note")) {
    l.freq = NoteFrequency(f["note"].AsString());
    if (!std::isfinite(l.freq)) f["note"].Fail("expected a note such as \"C4\" or \"F#3\"");
  }
  l.freqEnd = Positive(f, "freqEnd", 0.0f);
  l.gain = Positive(f, "gain", 1.0f);
  l.env.attack = Positive(f, "attack", l.env.attack);
  l.env.decay = Positive(f, "decay", 0.0f);
  // With a decay the layer dies away to silence by default; without one it holds full level.
  l.env.sustain = Positive(f, "sustain", l.env.decay > 0.0f ? 0.0f : 1.0f);
  l.env.release = Positive(f, "release", l.env.release);
  l.lowpass = Positive(f, "lowpass", 0.0f);
  l.highpass = Positive(f, "highpass", 0.0f);
  if (f.Has("tremolo")) {
    l.tremoloRate = Positive(f["tremolo"], "rate", 0.0f);
    // A depth above 1 would turn the tremolo factor in RenderNote negative.
    l.tremoloDepth = std::min(Positive(f["tremolo"], "depth", 0.0f), 1.0f);
  }
  if (f.Has("vibrato")) {
    l.vibratoRate = Positive(f["vibrato"], "rate", 0.0f);
    l.vibratoDepth = Positive(f["vibrato"], "depth", 0.0f);
  }
  return l;
}

// Token i starts at start + i * step, and "." only uses up its slot: ["C4", ".", "E4"] with step
// 0.25 and start 0 gives notes at 0 and 0.5 s. The length argument counts only when there are no
// notes; otherwise hold sets how long each one sounds, and a hold above step makes them overlap.
std::vector<Note> ReadNotes(const JsonField& f, const Layer& layer, double start, double length) {
  if (!f.Has("notes")) return {Note{start, length, layer.freq}};
  JsonField notes = f["notes"];
  float step = Positive(f, "step", 0.25f);
  if (step <= 0.0f) f["step"].Fail("expected a number above 0");
  float hold = Positive(f, "hold", step);
  std::vector<Note> out;
  for (size_t i = 0; i < notes.size(); ++i) {
    std::string token = notes[i].AsString();
    if (token == ".") continue;
    float hz = token == "x" ? layer.freq : NoteFrequency(token);
    if (!std::isfinite(hz))
      notes[i].Fail("expected a note such as \"C4\" or \"F#3\", \".\" or \"x\"");
    out.push_back({start + static_cast<double>(i) * step, hold, hz});
  }
  return out;
}

float Oscillator(Wave wave, double phase, Noise& noise) {
  // The phase counts whole turns and keeps growing, so only its fraction matters.
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Square:
      return p < 0.5 ? 0.7f : -0.7f;  // as loud to the ear as the others
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0) * 0.8f;
    case Wave::Noise:
      return noise.Next();
  }
  return 0.0f;
}

// After the attack the level falls exponentially towards sustain, with decay as the time constant:
// for sustain 0 and decay 0.2 it is about 0.37 after 0.2 s. Past length the release multiplies
// that curve by a straight line down to 0.
float EnvelopeAt(const Envelope& e, double t, double length) {
  float level;
  // False from t = 0 when attack is 0, which avoids dividing by zero.
  if (t < e.attack)
    level = static_cast<float>(t / e.attack);
  else if (e.decay > 0.0f)
    level =
        e.sustain + (1.0f - e.sustain) * static_cast<float>(std::exp(-(t - e.attack) / e.decay));
  else
    level = 1.0f;
  if (t > length)
    level *= e.release > 0.0f ? std::max(0.0f, 1.0f - static_cast<float>((t - length) / e.release))
                              : 0.0f;
  return level;
}

// One-pole filters: enough to darken noise into a rumble or thin it into a hiss.
class Filters {
 public:
  // Turns cut-off frequencies into per-sample factors: 1000 Hz at a rate of 22050 gives lowA_
  // about 0.25 and highA_ about 0.75. Without a lowpass, lowA_ is 1 and the input passes
  // unchanged.
  Filters(const Layer& l, int rate)
      : lowA_(l.lowpass > 0.0f ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * l.lowpass / rate)
                               : 1.0f),
        highA_(l.highpass > 0.0f ? std::exp(-static_cast<float>(kTwoPi) * l.highpass / rate)
                                 : 0.0f),
        high_(l.highpass > 0.0f) {}
  float Run(float x) {
    low_ += lowA_ * (x - low_);
    // With no highpass highA_ is 0 and the step below would give silence, so it is skipped.
    if (!high_) return low_;
    float y = highA_ * (highOut_ + low_ - highIn_);
    highIn_ = low_;
    highOut_ = y;
    return y;
  }

 private:
  float lowA_, highA_;
  bool high_;
  float low_ = 0.0f, highIn_ = 0.0f, highOut_ = 0.0f;
};

// Adds one note into `out`; past the end it wraps when `wrap`, else stops.
void RenderNote(const Layer& l, const Note& n, int rate, bool wrap, Noise& noise,
                std::vector<float>& out) {
  const size_t size = out.size();
  const double total = n.length + l.env.release;
  const size_t first = static_cast<size_t>(std::lround(n.start * rate));
  const size_t count = static_cast<size_t>(std::ceil(total * rate));
  Filters filters(l, rate);
  double phase = 0.0;
  const float endFreq = l.freqEnd > 0.0f ? l.freqEnd : n.freq;
  for (size_t j = 0; j < count; ++j) {
    size_t i = first + j;
    if (i >= size) {
      if (!wrap) break;
      // In a loop of 22050 samples, a note starting at 20000 has its sample 3000 land at 950,
      // added to what is there.
      i %= size;
    }
    double t = static_cast<double>(j) / rate;
    double glide = n.length > 0.0 ? std::min(t / n.length, 1.0) : 1.0;
    // The glide is even in pitch, not in hertz: from 440 to 110 it passes 220 halfway. It ends at
    // the note's length and holds through the release. The max avoids dividing by a frequency of
    // 0.
    double hz = n.freq * std::pow(static_cast<double>(endFreq) / std::max(n.freq, 1.0f), glide);
    if (l.vibratoDepth > 0.0f)
      hz *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t));
    // Summed step by step because hz changes; computing the phase as hz * t would make it jump
    // during a glide or vibrato.
    phase += hz / rate;
    float s = filters.Run(Oscillator(l.wave, phase, noise));
    // Swings between 1 and 1 - depth, starting at 1: a depth of 0.4 dips to 0.6.
    float trem = 1.0f - l.tremoloDepth * 0.5f *
                            (1.0f - static_cast<float>(std::cos(kTwoPi * l.tremoloRate * t)));
    out[i] += s * l.gain * trem * EnvelopeAt(l.env, t, n.length);
  }
}

// A steady layer of a loop: rendered a little past the end, that tail
// cross-faded into the start so the loop point cannot be heard.
void RenderSteadyLoop(const Layer& l, int rate, Noise& noise, std::vector<float>& out) {
  const size_t size = out.size();
  // At most half the loop, so short loops keep some samples outside the fade. One second at 22050
  // fades over 1102 samples.
  const size_t fade = std::min(size / 2, static_cast<size_t>(kLoopFade * rate));
  std::vector<float> layer(size + fade, 0.0f);
  Layer steady = l;
  // Full level throughout: an attack or release would be heard as a dip at each turn of the loop.
  steady.env = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  RenderNote(steady, Note{0.0, static_cast<double>(layer.size()) / rate, l.freq}, rate, false,
             noise, layer);
  for (size_t i = 0; i < size; ++i) {
    float v = layer[i];
    if (i < fade) {
      float w = static_cast<float>(i) / static_cast<float>(fade);
      // Sample 0 is purely layer[size], which directly follows the last sample of the loop; by the
      // end of the fade only the layer's own start is left.
      v = v * w + layer[size + i] * (1.0f - w);
    }
    out[i] += v;
  }
}

// The cast to uint8_t gives the same hash whether char is signed or not. Mixing in the index gives
// layers of one sound different noise.
uint32_t Seed(const std::string& name, size_t layer) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ^ static_cast<uint32_t>(layer * 0x9E3779B9u);
}

// Scales up as well as down: a peak of 2 with level 0.8 multiplies by 0.4. Silence is left as it
// is, since there is no peak to divide by.
void Normalise(std::vector<float>& samples, float level) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0f) return;
  float scale = level / peak;
  for (float& s : samples) s *= scale;
}

}  // namespace

float NoteFrequency(const std::string& note) {
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
    return std::numeric_limits<float>::quiet_NaN();
  int semitone = kSemitones[note[0] - 'A'];
  size_t at = 1;
  // The accidental may cross the octave: "Cb4" becomes -1 and comes out as B3.
  if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
  if (at + 1 != note.size() || note[at] < '0' || note[at] > '8')
    return std::numeric_limits<float>::quiet_NaN();
  // "A4" gives 12 * 5 + 9 = 69, so 440 Hz; "F#3" gives 54, about 185 Hz.
  int midi = 12 * (note[at] - '0' + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

AudioClip SynthesizeSound(const std::string& name, const JsonField& recipe, int sampleRate) {
  float seconds = Positive(recipe, "seconds", 0.0f);
  // A missing field reads as 0 and also ends here, where the lookup itself throws "missing".
  if (seconds <= 0.0f || seconds > 120.0f)
    recipe["seconds"].Fail("expected a length above 0 and at most 120 s");
  bool loop = recipe.Bool("loop", false);
  std::vector<float> out(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f);
  JsonField layers = recipe["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    JsonField f = layers[i];
    Layer layer = ReadLayer(f);
    Noise noise(Seed(name, i));
    double start = Positive(f, "start", 0.0f);
    double length = f.Has("length") ? Positive(f, "length", 0.0f) : seconds - start;
    // Only a layer that fills the whole loop is steady, and its envelope is then ignored. Giving
    // notes, a length or a start above 0 brings the envelope back, with tails wrapped round the
    // end.
    if (loop && !f.Has("notes") && start == 0.0 && !f.Has("length")) {
      RenderSteadyLoop(layer, sampleRate, noise, out);
      continue;
    }
    for (const Note& n : ReadNotes(f, layer, start, length))
      RenderNote(layer, n, sampleRate, loop, noise, out);
  }
  float level = Positive(recipe, "level", 0.8f);
  Normalise(out, std::min(level, 1.0f));
  return AudioClip::FromFloats(name, sampleRate, out);
}

}  // namespace engine
