/*
 * Combines the canvas groups from an object up through its parents into one state, computed anew
 * on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
  State state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      state.alpha *= group->alpha_;
      state.interactable = state.interactable && group->interactable_;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
      stop = stop || group->ignoreParentGroups_;
    }
    // Checked after the object's whole group list, so groups beside the one that ignores parents
    // still count.
    if (stop) break;
  }
  return state;
}

}  // namespace engine
