// Base of the pop-up screens: shows and hides either the screen object itself
// or, for a child-based screen, its first child, which fades in through its
// canvas group when it has one.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game::UI::Base_UI {

class UiScreen : public engine::Component {
 public:
  static constexpr float kDefaultAlphaTransitionTime = 0.2f;

  // The content is the first child rather than the screen object, so the
  // screen stays active (and keeps listening) while hidden.
  bool isChildBasedHierarchy() const { return isChildBasedHierarchy_; }
  void SetChildBasedHierarchy(bool on) { isChildBasedHierarchy_ = on; }
  float alphaTransitionTime() const { return alphaTransitionTime_; }
  void SetAlphaTransitionTime(float seconds) { alphaTransitionTime_ = seconds; }

  // A screen that overrides one Show should bring the other in with
  // `using UiScreen::Show;`. Show() fades over alphaTransitionTime.
  virtual void Show();
  virtual void Show(float duration);
  virtual void Hide();

 protected:
  // The first child, if any.
  engine::GameObject* Content() const;

 private:
  void ShowContent(float fadeSeconds);
  void StopFade();

  bool isChildBasedHierarchy_ = false;
  float alphaTransitionTime_ = kDefaultAlphaTransitionTime;
  int fadeTween_ = 0;
};

}  // namespace game::UI::Base_UI
