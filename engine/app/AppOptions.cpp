/*
 * Turns the command line into a filled AppOptions or a single error message. Arguments are read
 * left to right, and an option that needs a value takes the next argument and passes it through a
 * strict parser that checks form and range. The first bad argument ends the parse, and the partly
 * filled options are dropped. Checks that involve two options, and the run time derived from the
 * level count, wait until after the loop, so the order of options does not matter there.
 */
#include "engine/app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace engine {
namespace {

// T is deduced from the output and both bounds, so all three must have the same type.
template <class T>
bool ParseNumber(const char* text, T& out, T min, T max) {
  const char* end = text + std::strlen(text);
  T value{};
  auto [ptr, ec] = std::from_chars(text, end, value);
  // The whole text must be one number: "12x" stops short of the end, an empty string gives an
  // error code, and so does a value too large for T. Leading spaces and a plus sign are refused
  // too. On failure `out` keeps its old value.
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

// A number (of seconds, or any other) from `min` (kept out when `minIncluded` is false) to `max`.
bool ParseSeconds(const char* text, double& out, double min, bool minIncluded, double max) {
  // from_chars for double is missing in the browser's library; strtod is fine here.
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // The comparisons are negated on purpose: strtod accepts "nan", for which every ordering test is
  // false, so `value < min` would let it through while `!(value >= min)` rejects it. Infinity
  // fails the upper bound, and an empty text leaves `end` at the start.
  if (end == text || *end != '\0' || !(value >= min) || (value == min && !minIncluded) ||
      !(value <= max))
    return false;
  out = value;
  return true;
}

// "T,R,B,L": four numbers from 0 to 4096.
bool ParseInsets(const std::string& text, std::array<float, 4>& out) {
  std::array<float, 4> insets{};
  size_t start = 0;
  for (size_t i = 0; i < insets.size(); ++i) {
    // The last part runs to the end of the text instead of to a comma. So "1,2,3" fails for want
    // of a third comma, and "1,2,3,4,5" fails because its last part is "4,5", which is not a
    // single number.
    size_t end = i + 1 < insets.size() ? text.find(',', start) : text.size();
    if (end == std::string::npos) return false;
    std::string part = text.substr(start, end - start);
    double value = 0.0;
    if (part.empty() || !ParseSeconds(part.c_str(), value, 0.0, true, 4096.0)) return false;
    insets[i] = static_cast<float>(value);
    start = end + 1;
  }
  // Copied only once all four parts are accepted, so a failure leaves the caller's insets alone.
  out = insets;
  return true;
}

// "WxH", each side 64 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first lowercase x: "390x844" gives 390 and 844, while "390x844x2" leaves "844x2"
  // for the height, which is refused.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::string w = text.substr(0, x), h = text.substr(x + 1);
  // A good width is stored even when the height then fails; the caller must discard both on false,
  // as ParseAppOptions does.
  return ParseNumber(w.c_str(), width, 64, 8192) && ParseNumber(h.c_str(), height, 64, 8192);
}

bool IsAdsAvailability(const std::string& value) {
  return value == "available" || value == "unavailable" || value == "fail";
}

}  // namespace

std::string AppUsage() {
  return "usage: harvester [--headless] [--frames N | --seconds T] [--seed S] [--data-dir DIR]\n"
         "                 [--remote-config FILE] [--autoplay [--levels N] [--level-csv FILE] "
         "[--level-seconds S]]\n"
         "                 [--screenshot FILE.png] [--ads available|unavailable|fail] "
         "[--ad-seconds S] [--no-audio]\n"
         "                 [--verbose] [--stats] [--shadows on|off] [--render-scale S] [--window "
         "WxH]\n"
         "                 [--safe-area T,R,B,L] [--clock-offset SECONDS]\n"
         "  --level-csv      autoplay: write a CSV row for each level played to FILE\n"
         "  --level-seconds  autoplay: stop when one level takes more than S seconds of game time\n"
         "  --ads         how the local ad service answers: ads that complete, no ads, or ads that "
         "fail\n"
         "  --ad-seconds  how long an ad's placeholder stays on screen, 0 to 600 real seconds\n"
         "  --no-audio    open no sound device: the game is silent (headless runs always are)\n"
         "  --verbose     the game's whole log on stderr too (it always goes to harvester.log in "
         "the\n"
         "                data directory); without it stderr shows only warnings and errors\n"
         "  --stats       shows the frame time, draw calls and crop pieces drawn\n"
         "  --shadows, --render-scale  quality settings, kept for later runs: shadows, and the "
         "most of\n"
         "                the screen's pixels (0.25 to 1) the 3D view is drawn at\n"
         "  --window      the desktop window's size, e.g. 390x844\n"
         "  --safe-area   insets from the top, right, bottom and left edges kept clear, as a "
         "notch\n"
         "                or system bars leave them, in screen units (CSS pixels in the browser)\n"
         "  --clock-offset  testing: seconds added to the game's wall clock (negative: back),\n"
         "                to try time away or a clock set back, e.g. --clock-offset 7200\n";
}

ParsedOptions ParseAppOptions(int argc, const char* const* argv) {
  AppOptions o;
  // Set by --frames or --seconds, even for --frames 0. It stops the time derived from --levels
  // from replacing a limit given by the user.
  bool timed = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps `i` past the value so the loop does not read it as an option; call it once per option.
    // It takes whatever comes next, so "--frames --headless" fails as a bad number. At the end of
    // the arguments it returns null.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // Empty options mark the failure, and the message starts with the option's own name.
    auto fail = [&](const std::string& why) {
      return ParsedOptions{std::nullopt, arg + ": " + why};
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--no-audio") {
      o.audio = false;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      // Does not end the parse: a bad argument after --help still gives an error.
      o.help = true;
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v || !ParseNumber(v, o.frames, 0, 100'000'000))
        return fail("expected a whole number of frames");
      timed = true;
    } else if (arg == "--seconds") {
      const char* v = value();
      if (!v || !ParseSeconds(v, o.seconds, 0.0, false, 1e7))
        return fail("expected a positive number of seconds");
      timed = true;
    } else if (arg == "--seed") {
      const char* v = value();
      // The unsigned bounds match the seed's type, and a minus sign is refused for unsigned
      // numbers.
      if (!v || !ParseNumber(v, o.seed, 0u, 0xFFFFFFFFu))
        return fail("expected a seed from 0 to 4294967295");
    } else if (arg == "--levels") {
      const char* v = value();
      if (!v || !ParseNumber(v, o.levels, 1, 100'000))
        return fail("expected a positive number of levels");
    } else if (arg == "--level-seconds") {
      const char* v = value();
      // Zero is refused here, since the check after the loop takes only a value above zero to mean
      // that a bound was given.
      if (!v || !ParseSeconds(v, o.levelSeconds, 0.0, false, 1e7))
        return fail("expected a positive number of seconds");
    } else if (arg == "--ads") {
      const char* v = value();
      if (!v || !IsAdsAvailability(v)) return fail("expected available, unavailable or fail");
      o.ads = v;
    } else if (arg == "--ad-seconds") {
      const char* v = value();
      double seconds = 0.0;
      if (!v || !ParseSeconds(v, seconds, 0.0, true, 600.0))
        return fail("expected 0 to 600 seconds");
      o.adSeconds = seconds;
    } else if (arg == "--safe-area") {
      const char* v = value();
      std::array<float, 4> insets{};
      if (!v || !ParseInsets(v, insets)) return fail("expected four insets T,R,B,L from 0 to 4096");
      o.safeArea = insets;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--shadows") {
      const char* v = value();
      // A missing value becomes an empty string and fails the same test as a wrong word.
      std::string on = v ? v : "";
      if (on != "on" && on != "off") return fail("expected on or off");
      o.shadows = on == "on";
    } else if (arg == "--render-scale") {
      const char* v = value();
      double scale = 0.0;
      if (!v || !ParseSeconds(v, scale, 0.25, true, 1.0))
        return fail("expected a scale from 0.25 to 1");
      o.renderScale = static_cast<float>(scale);
    } else if (arg == "--window") {
      const char* v = value();
      if (!v || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("expected WxH, 64 to 8192 each");
    } else if (arg == "--clock-offset") {
      const char* v = value();
      const int64_t most = AppOptions::kMaxClockOffsetSeconds;
      if (!v || !ParseNumber(v, o.clockOffsetSeconds, -most, most))
        return fail("expected whole seconds within a hundred years");
    } else if (arg == "--scene") {
      const char* v = value();
      if (!v || !*v) return fail("expected a scene name");
      o.scene = v;
    } else if (arg == "--data-dir" || arg == "--remote-config" || arg == "--screenshot" ||
               arg == "--level-csv") {
      const char* v = value();
      // An empty path is refused because an empty string stands for an option not given, as the
      // --level-csv check below relies on. The four fields must share one type for the conditional
      // to be assignable.
      if (!v || !*v) return fail("expected a path");
      (arg == "--data-dir"        ? o.dataDir
       : arg == "--remote-config" ? o.remoteConfig
       : arg == "--screenshot"    ? o.screenshot
                                  : o.levelCsv) = v;
    } else {
      return fail("unknown option");
    }
  }
  // The level report and bound belong to the bot.
  if (!o.autoplay && !o.levelCsv.empty())
    return ParsedOptions{std::nullopt, "--level-csv: needs --autoplay"};
  if (!o.autoplay && o.levelSeconds > 0.0)
    return ParsedOptions{std::nullopt, "--level-seconds: needs --autoplay"};
  // Playing levels runs until they are done, within a bound for a bot that
  // cannot finish.
  if (o.levels > 0 && !timed) o.seconds = std::min(1e7, AppOptions::kSecondsPerLevel * o.levels);
  // Success is options present with an empty error text.
  return ParsedOptions{o, ""};
}

}  // namespace engine
