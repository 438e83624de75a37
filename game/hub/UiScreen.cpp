// Showing, fading in and hiding a pop-up screen.
#include "game/hub/UiScreen.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game::UI::Base_UI {

// Goes straight to ShowContent, not through Show(float), so a subclass overriding one overload
// leaves the other unchanged.
void UiScreen::Show() { ShowContent(alphaTransitionTime_); }

void UiScreen::Show(float duration) { ShowContent(duration); }

void UiScreen::Hide() {
  if (!isChildBasedHierarchy_) {
    gameObject().SetActive(false);
    return;
  }
  engine::GameObject* content = Content();
  if (!content) return;
  // A fade still running would otherwise dim the content after the reset.
  StopFade();
  // Hiding halfway through a fade, say at 0.4, would leave the content at that alpha; full opacity
  // is restored for whatever activates it next without a fade.
  if (auto* group = content->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
  content->SetActive(false);
}

engine::GameObject* UiScreen::Content() const {
  engine::Transform* child = transform().GetChild(0);
  return child ? &child->gameObject() : nullptr;
}

// The fade time counts only for a child-based screen whose content has a canvas group; otherwise
// the screen or its content appears at once.
void UiScreen::ShowContent(float fadeSeconds) {
  if (!isChildBasedHierarchy_) {
    gameObject().SetActive(true);
    return;
  }
  engine::GameObject* content = Content();
  if (!content) {
    engine::Log::Warn("screen '", gameObject().name(), "' is child-based but has no child to show");
    return;
  }
  content->SetActive(true);
  auto* group = content->GetComponent<engine::CanvasGroup>();
  if (!group) return;
  // Showing again restarts the fade from 0 rather than racing the old one.
  StopFade();
  group->SetAlpha(0.0f);
  // The tween's callback outlives this call, so it holds a handle and skips the write once the
  // group is gone.
  engine::Handle<engine::CanvasGroup> fading(group);
  fadeTween_ = engine::Tween::Of(world()).Value(content->handle(), 0.0f, 1.0f, fadeSeconds,
                                                [fading](float alpha) {
                                                  if (auto* g = fading.get()) g->SetAlpha(alpha);
                                                });
}

// An id of 0 means no fade was started, which makes a repeated call harmless.
void UiScreen::StopFade() {
  if (fadeTween_ != 0) engine::Tween::Of(world()).Cancel(fadeTween_);
  fadeTween_ = 0;
}

}  // namespace game::UI::Base_UI
