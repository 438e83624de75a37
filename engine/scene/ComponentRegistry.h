// Component types that object templates can name, each with a factory that
// adds the component to an object and reads its fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonField.h"

namespace engine {

class GameObject;

// Lets a factory refer to other objects of the same template; references are
// resolved once the whole tree exists, before any component is awoken.
class TemplateContext {
 public:
  explicit TemplateContext(GameObject& root) : root_(root) {}
  GameObject& root() const { return root_; }
  // Finds an object of the template by its path of names below the root ("" is the root).
  GameObject* FindByPath(const std::string& path) const;
  void Later(std::function<void()> step) { later_.push_back(std::move(step)); }
  void RunLater();

 private:
  GameObject& root_;
  std::vector<std::function<void()>> later_;
};

class ComponentRegistry {
 public:
  using Factory = std::function<void(GameObject&, const JsonField&, TemplateContext&)>;

  static void Register(const std::string& type, Factory factory);
  static bool Has(const std::string& type);
  // Throws ResourceError naming the field when the type is unknown.
  static void Create(const std::string& type, GameObject& object, const JsonField& fields,
                     TemplateContext& context);
};

}  // namespace engine
