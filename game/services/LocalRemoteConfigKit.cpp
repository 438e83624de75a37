/*
 * Loads named JSON values and copies them into the configuration record once the kit counts as
 * ready. A file passes a size check, then a depth check, then the real parse, and a failure at any
 * of them gives an empty object, so serving still goes ahead. Serve stores the values and sets the
 * ready time; BecomeReady, called from there or from a later update, runs the callbacks that were
 * waiting. LoadInto looks up each key as a field and assigns it only if the type and range fit.
 */
#include "game/services/LocalRemoteConfigKit.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/services/ConfigFields.h"

namespace game {
namespace {

// The parser stores non-negative integers as unsigned, so these are compared before any signed
// conversion. Otherwise 18446744073709551615 could turn into -1 and pass as an int. A number
// written as 3.0 is a float to the parser and is refused.
bool FitsInt(const nlohmann::json& v) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned())
    return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  auto i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// Whole numbers are accepted too. 1e39 is a finite double but exceeds the largest float, about
// 3.4e38, so it is refused before the narrowing cast in Assign.
bool FitsFloat(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Counts how deep a text nests, and stops reading once it is deeper than the
// limit, so that no later step ever walks a value deeper than that.
class DepthGuard final : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Tells a stop for depth from a syntax error, since sax_parse returns false for both.
  bool tooDeep = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Enter() {
    // Returning false from a start event ends the parse. With a limit of 32, the 32nd open level
    // still passes and the 33rd stops it.
    tooDeep = ++depth_ > kRemoteValuesMaxDepth;
    return !tooDeep;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

// Writes `v` until `out` holds more than `budget` characters. Every level
// writes a character first, so the recursion is never deeper than the budget.
void QuoteInto(const nlohmann::json& v, std::string& out, size_t budget) {
  if (!v.is_structured()) {
    // Bytes that are not valid UTF-8 are replaced, because dump would otherwise throw while a log
    // line is being built. A long string is written whole here and cut later by Shortened.
    out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  bool object = v.is_object();
  out += object ? '{' : '[';
  for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
    if (it != v.begin()) out += ',';
    if (object)
      out +=
          nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
          ':';
    // Checked again because the key just written may have used up the budget.
    if (out.size() <= budget) QuoteInto(it.value(), out, budget);
  }
  // The bracket is added even when the loop stopped early; the text is then over the budget, so
  // Shortened cuts it and marks the cut.
  out += object ? '}' : ']';
}

std::string Shortened(std::string text) {
  if (text.size() <= kRemoteQuoteChars) return text;
  text.resize(kRemoteQuoteChars);
  return text + "...";
}

// Sets the field when the value has its type; says what it wanted otherwise.
const char* Assign(Config& config, const ConfigField::Member& member, const nlohmann::json& v) {
  // get_if gives null unless the member pointer has that type, so the field's own type decides
  // which JSON values are accepted: 1 does not set a bool, and "1" does not set an int. On a
  // mismatch the field is left untouched.
  if (auto m = std::get_if<float Config::*>(&member)) {
    if (!FitsFloat(v)) return "a number";
    config.*(*m) = static_cast<float>(v.get<double>());
  } else if (auto m = std::get_if<int Config::*>(&member)) {
    if (!FitsInt(v)) return "a whole number";
    config.*(*m) = static_cast<int>(v.get<int64_t>());
  } else if (auto m = std::get_if<bool Config::*>(&member)) {
    if (!v.is_boolean()) return "true or false";
    config.*(*m) = v.get<bool>();
  } else if (auto m = std::get_if<std::string Config::*>(&member)) {
    if (!v.is_string()) return "a string";
    config.*(*m) = v.get<std::string>();
  }
  return nullptr;
}

}  // namespace

std::string QuoteRemoteValue(const nlohmann::json& value) {
  std::string out;
  QuoteInto(value, out, kRemoteQuoteChars);
  return Shortened(std::move(out));
}

nlohmann::json ReadRemoteValuesFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Remote config ", path, ": cannot be read; no remote values");
    return nlohmann::json::object();
  }
  // Outside input: read no more than a sound file can hold.
  std::string text(kRemoteValuesMaxBytes + 1, '\0');
  // The buffer is one byte longer than the limit, so a file of 65537 bytes or more fills it and is
  // refused without reading the rest. A shorter file ends the read early, and gcount gives its
  // real length.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kRemoteValuesMaxBytes) {
    engine::Log::Error("Remote config ", path, ": larger than ", kRemoteValuesMaxBytes,
                       " bytes; no remote values");
    return nlohmann::json::object();
  }
  DepthGuard guard;
  // Runs before the parse below builds any value, so nesting is bounded for everything that
  // follows. A plain syntax error is let through here and reported by that parse.
  if (!nlohmann::json::sax_parse(text, &guard) && guard.tooDeep) {
    engine::Log::Error("Remote config ", path, ": nested deeper than ", kRemoteValuesMaxDepth,
                       " levels; no remote values");
    return nlohmann::json::object();
  }
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("Remote config ", path,
                       ": expected a JSON object of field names; no remote values");
    return nlohmann::json::object();
  }
  return parsed;
}

void LocalRemoteConfigKit::Serve(nlohmann::json values, std::string source, float delaySeconds) {
  // LoadInto asks each entry for its key, which the JSON library allows only on objects, so
  // anything else becomes an empty object.
  values_ = values.is_object() ? std::move(values) : nlohmann::json::object();
  source_ = std::move(source);
  serving_ = true;
  // Unscaled time keeps the delay independent of the game's time scale. Served at 12.0 with a
  // delay of 3, the kit becomes ready on the first update at 15.0 or later.
  readyAt_ = world_.time().unscaledTime() + delaySeconds;
  if (delaySeconds <= 0.0f) BecomeReady();
}

void LocalRemoteConfigKit::ServeFile(const std::string& path, float delaySeconds) {
  if (!path.empty()) {
    Serve(ReadRemoteValuesFile(path), path, delaySeconds);
    return;
  }
  // The built-in defaults are part of the game, so a broken one is a build fault and throws.
  Serve(engine::Resources::LoadJson(kRemoteDefaultsResource),
        engine::Resources::FilePath(kRemoteDefaultsResource), delaySeconds);
}

void LocalRemoteConfigKit::WhenInitialised(std::function<void()> callback) {
  if (initialised_)
    callback();
  else
    waiting_.push_back(std::move(callback));
}

void LocalRemoteConfigKit::LoadInto(Config& config) {
  // The loop goes over the remote values, not the fields, so a misspelt name shows up in the log
  // and the remaining values still load.
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    const ConfigField* field = FindConfigField(it.key());
    if (!field) {
      engine::Log::Warn("Remote config ", source_, ": no field named '", Shortened(it.key()), "'");
      continue;
    }
    if (const char* wanted = Assign(config, field->member, it.value()))
      engine::Log::Warn("Remote config ", source_, ": ", it.key(), ": expected ", wanted, ", got ",
                        QuoteRemoteValue(it.value()), "; the field keeps its value");
  }
}

void LocalRemoteConfigKit::OnAfterUpdate(engine::World& world) {
  if (serving_ && !initialised_ && world.time().unscaledTime() >= readyAt_) BecomeReady();
}

void LocalRemoteConfigKit::BecomeReady() {
  initialised_ = true;
  // A callback may register another; it then runs at once, as the kit is ready.
  std::vector<std::function<void()>> callbacks = std::move(waiting_);
  // The callbacks now belong to the local list, so nothing they do to waiting_ can disturb the
  // loop. A moved-from vector has no guaranteed content, hence the explicit clear.
  waiting_.clear();
  for (auto& callback : callbacks) callback();
}

}  // namespace game
