/*
 * Keeps an object's active state and components in step with its World. Changing the active flag,
 * or moving under a parent that alters the effective state, refreshes the whole tree; a new
 * component refreshes alone.
 */
#include "engine/scene/GameObject.h"

#include <atomic>

#include "engine/scene/World.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextCreationSerial{0};
}  // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(world),
      creationSerial_(++nextCreationSerial),
      transform_(*this),
      name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to switch the object off.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

int GameObject::sceneId() const {
  return const_cast<Transform&>(transform_).root().gameObject().sceneId_;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  world_.RefreshTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // Taken before the move, which leaves the pointer empty.
  Component& c = *component;
  components_.push_back(std::move(component));
  world_.Refresh(c);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  if (wasActiveInHierarchy != activeInHierarchy()) world_.RefreshTree(*this);
}

}  // namespace engine
