/*
 * Resolves the names the UI asks for to baked fonts and keeps one Font per name. Get looks in the
 * map first, then bakes through LoadNamed or LoadDefault, and turns to the default font when a
 * name is unsafe as a path or fails to load. Failures are remembered too, so repeated calls to Get
 * do not reopen a bad file or log it again.
 */
#include "engine/render/FontLibrary.h"

#include <fstream>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/render/FontSpec.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

// The font file behind each name the game uses.
std::string FileOf(const std::string& name) {
  return name == FontLibrary::kDefault ? "DejaVuSans.ttf" : name + ".ttf";
}

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

FontLibrary::FontLibrary(std::string fontDir) : dir_(std::move(fontDir)) {
  if (dir_.empty()) dir_ = Resources::Root() + "/fonts";
}

bool FontLibrary::LoadDefault(std::string& error) {
  if (fonts_.count(kDefault)) return true;
  auto font = std::make_unique<Font>();
  if (!font->LoadFile(dir_ + "/" + FileOf(kDefault), error)) return false;
  fonts_[kDefault] = std::move(font);
  return true;
}

// A description wins over a plain font file of the same name. Errors from reading it arrive as
// ResourceError and leave here as false with `error` set, so Get needs no try block.
bool FontLibrary::LoadNamed(const std::string& name, Font& font, std::string& error) const {
  std::string described = dir_ + "/" + name + ".json";
  if (!FileExists(described)) return font.LoadFile(dir_ + "/" + FileOf(name), error);
  try {
    FontSpec spec = FontSpec::Load(described);
    if (!Resources::IsSafePath(spec.file)) {
      error = described + ": file: expected a font file's name";
      return false;
    }
    return font.LoadFile(dir_ + "/" + spec.file, error, spec.bake);
  } catch (const ResourceError& e) {
    error = e.what();
    return false;
  }
}

const Font* FontLibrary::Get(const std::string& name) {
  // A null entry marks a name that failed before. The default is only stored once loaded, so this
  // recursion goes one level deep.
  if (auto it = fonts_.find(name); it != fonts_.end())
    return it->second ? it->second.get() : Get(kDefault);
  if (name != kDefault && Resources::IsSafePath(name)) {
    auto font = std::make_unique<Font>();
    std::string error;
    if (LoadNamed(name, *font, error)) return (fonts_[name] = std::move(font)).get();
    Log::Warn("font '", name, "' falls back to the default: ", error);
    fonts_[name] = nullptr;  // do not try the file again
    return Get(kDefault);
  }
  if (name != kDefault) return Get(kDefault);
  if (defaultFailed_) return nullptr;
  std::string error;
  if (LoadDefault(error)) return fonts_[kDefault].get();
  Log::Error(error);
  defaultFailed_ = true;
  return nullptr;
}

}  // namespace engine
