// Single-instance managers: each manager class keeps a static pointer to its
// one instance, set when it is created. Managers that survive scene loads
// destroy a second copy, so the first one keeps its state.
//
//   void Awake() override { ClaimInstance(Instance, this); }
//   void OnDestroy() override { ReleaseInstance(Instance, this); }
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

template <class T>
void ClaimInstance(T*& slot, T* self) {
  slot = self;
}

// Returns false, and destroys the newcomer's object, when one already exists.
template <class T>
bool ClaimPersistentInstance(T*& slot, T* self) {
  if (slot && slot != self) {
    self->world().Destroy(&self->gameObject());
    return false;
  }
  slot = self;
  self->world().DontDestroyOnLoad(&self->gameObject());
  return true;
}

template <class T>
void ReleaseInstance(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace engine
