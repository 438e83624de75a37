/*
 * Keeps one process-wide table from type name to factory, and runs the steps that factories
 * postpone until their template's objects exist.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  // Built on first use, so registration can run during static initialization in any order.
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

GameObject* TemplateContext::FindByPath(const std::string& path) const {
  if (path.empty()) return &root_;
  Transform* t = root_.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

void TemplateContext::RunLater() {
  // Taken out first, so a step may call Later; what it adds waits for another RunLater.
  auto steps = std::move(later_);
  later_.clear();
  for (auto& step : steps) step();
}

void ComponentRegistry::Register(const std::string& type, Factory factory) {
  // Registering a name again replaces its factory.
  Factories()[type] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& type) { return Factories().count(type) != 0; }

void ComponentRegistry::Create(const std::string& type, GameObject& object, const JsonField& fields,
                               TemplateContext& context) {
  auto it = Factories().find(type);
  // Fail throws, so the end iterator is not used below.
  if (it == Factories().end()) fields["type"].Fail("unknown component type '" + type + "'");
  it->second(object, fields, context);
}

}  // namespace engine
