// Sounds made from recipes: notes and their pitch, the same samples every
// time, loops that join without a click, and clear errors for bad recipes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundSynth.h"

namespace {

// The low default rate keeps the sums small: 1 s is 8000 frames and a 0.1 s step is 800. The name
// "recipe.json" goes in with the recipe because the error test looks for it in the message.
engine::AudioClip Make(const nlohmann::json& recipe, int rate = 8000) {
  return engine::SynthesizeSound("test", engine::JsonField(recipe, "recipe.json"), rate);
}

// Crossings of zero upwards, to count the cycles of a tone.
int RisingCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  // Starts one past `from` because each test looks back a sample. Landing on zero from below
  // counts but leaving zero upwards does not, so a tone that begins at exactly 0 loses its first
  // cycle from the count.
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

TEST(SoundSynthTest, NotesNameTheirFrequencies) {
  struct Case {
    const char* note;
    float hz;
  } cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"A#4", 466.164f},
               {"Bb4", 466.164f}, {"C8", 4186.01f}, {"E2", 82.407f}};
  for (const Case& c : cases) EXPECT_NEAR(engine::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
  // Each entry breaks the form in its own way: no text, no such letter, no octave, octave out of
  // range, a sharp without an octave, lower case, a digit too many. All must give NaN rather than
  // some nearby pitch.
  for (const char* bad : {"", "H4", "A", "A9", "A#", "a4", "C44"})
    EXPECT_TRUE(std::isnan(engine::NoteFrequency(bad))) << bad;
}

TEST(SoundSynthTest, ATonePlaysAtItsPitchForItsLengthAtTheLevelAsked) {
  nlohmann::json recipe = {
      {"seconds", 1.0}, {"level", 0.5}, {"layers", {{{"wave", "sine"}, {"note", "A4"}}}}};
  engine::AudioClip clip = Make(recipe);
  EXPECT_EQ(clip.sampleRate(), 8000);
  EXPECT_EQ(clip.frames(), 8000u);
  // One second of A4 has 440 cycles. The slack of 1 covers a cycle cut off at either end.
  EXPECT_NEAR(RisingCrossings(clip.samples(), 0, clip.frames()), 440, 1);
  int peak = 0;
  for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak / 32767.0, 0.5, 0.001);
}

TEST(SoundSynthTest, TheSameRecipeGivesTheSameSamplesNoiseIncluded) {
  nlohmann::json recipe = {{"seconds", 0.3},
                           {"layers",
                            {{{"wave", "noise"}, {"lowpass", 900}, {"decay", 0.1}},
                             {{"wave", "square"}, {"notes", {"C5", ".", "E5"}}, {"step", 0.1}}}}};
  // The recipe is synthesized twice from scratch, so noise whose state carried over from one call
  // to the next would fail here.
  EXPECT_EQ(Make(recipe).samples(), Make(recipe).samples());
}

TEST(SoundSynthTest, NotesOnTheStepGridStartWhereTheirStepIs) {
  nlohmann::json recipe = {{"seconds", 0.4},
                           {"layers",
                            {{{"wave", "sine"},
                              {"notes", {".", "A4", ".", "."}},
                              {"step", 0.1},
                              {"attack", 0.0},
                              {"release", 0.0}}}}};
  engine::AudioClip clip = Make(recipe);
  const auto& s = clip.samples();
  // The grid step of 0.1 s is 800 samples, so the A4 in the second slot fills 800 to 1599. Both
  // silence checks stay 10 samples clear of those edges.
  for (size_t i = 0; i < 790; ++i) ASSERT_EQ(s[i], 0) << "silent before its step, at " << i;
  // 0.1 s at 440 Hz is 44 cycles, less one for a start at zero.
  EXPECT_GE(RisingCrossings(s, 800, 1600), 43);
  for (size_t i = 1610; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "silent after its hold, at " << i;
}

// The step from the last sample back to the first is no bigger than the
// biggest step inside the loop: no click where it joins.
TEST(SoundSynthTest, LoopsJoinWithoutAClick) {
  // 55 Hz makes 27.5 cycles in 0.5 s and the 7 Hz tremolo 3.5, so neither would meet its own start
  // at the join by itself.
  nlohmann::json steady = {
      {"seconds", 0.5},
      {"loop", true},
      {"layers",
       {{{"wave", "saw"}, {"freq", 55}, {"lowpass", 400}},
        {{"wave", "noise"}, {"lowpass", 300}, {"tremolo", {{"rate", 7}, {"depth", 0.5}}}}}}};
  // A note that rings over the end carries on at the start.
  nlohmann::json ringing = {
      {"seconds", 0.5},
      {"loop", true},
      {"layers", {{{"wave", "sine"}, {"freq", 300}, {"start", 0.45}, {"length", 0.1}}}}};
  for (const nlohmann::json& recipe : {steady, ringing}) {
    engine::AudioClip clip = Make(recipe);
    const auto& s = clip.samples();
    int inside = 0;
    // The loop's own steepest step is the yardstick, since a saw has large jumps that are part of
    // the sound.
    for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), inside) << recipe.dump();
  }
  engine::AudioClip ring = Make(ringing);
  // The note runs from 0.45 s to 0.55 s, so 0.05 s, or 400 samples, wraps round. Sample 100 lies
  // 0.0625 s into the note, 18.75 cycles of 300 Hz, which is a trough of the sine and not a zero
  // crossing.
  EXPECT_NE(ring.samples()[100], 0) << "the ring carried over to the start";
}

TEST(SoundSynthTest, BadRecipesNameTheFieldAtFault) {
  struct Case {
    nlohmann::json recipe;
    // A part of the expected error text, with the path of the field at fault where it lies in a
    // layer.
    const char* message;
  } cases[] = {
      {{{"layers", nlohmann::json::array()}}, "seconds"},
      {{{"seconds", -1}, {"layers", nlohmann::json::array()}}, "seconds"},
      {{{"seconds", 500}, {"layers", nlohmann::json::array()}}, "at most 120"},
      {{{"seconds", 1}}, "layers"},
      {{{"seconds", 1}, {"layers", {{{"wave", "organ"}}}}}, "layers[0].wave: expected sine"},
      {{{"seconds", 1}, {"layers", {{{"note", "Q4"}}}}}, "layers[0].note"},
      {{{"seconds", 1}, {"layers", {{{"notes", {"C4", "C99"}}}}}}, "layers[0].notes[1]"},
      {{{"seconds", 1}, {"layers", {{{"notes", {"C4"}}, {"step", 0}}}}}, "layers[0].step"},
      {{{"seconds", 1}, {"layers", {{{"decay", -0.5}}}}}, "layers[0].decay"},
  };
  for (const Case& c : cases) {
    try {
      Make(c.recipe);
      // ADD_FAILURE records the miss without leaving the loop, so the remaining recipes are still
      // tried.
      ADD_FAILURE() << "accepted " << c.recipe.dump();
    } catch (const engine::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("recipe.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
