/*
 * Subscribes to the hub at start, then shows or hides the panel on each event. The subscription is
 * dropped on destroy if one was made.
 */
#include "game/ui/InGameLoadingPanel.h"

#include "game/hub/UIManager.h"
#include "game/util/MissingLink.h"

namespace game {

void InGameLoadingPanel::Start() {
  if (engine::GameObject* panel = _panel.get()) panel->SetActive(false);
  UIManager* ui = hub.get();
  if (!ui) {
    ReportMissingLink(*this, "InGameLoadingPanel", "UI event hub");
    return;
  }
  ui->OnShowInGameLoading.Add(this, &InGameLoadingPanel::OnToggleLoadingPanel);
  subscribed_ = true;
}

void InGameLoadingPanel::OnDestroy() {
  if (UIManager* ui = hub.get(); ui && subscribed_)
    ui->OnShowInGameLoading.Remove(this, &InGameLoadingPanel::OnToggleLoadingPanel);
}

void InGameLoadingPanel::OnToggleLoadingPanel(bool toggle) {
  // The hint is filled in first, so the panel does not open on the last one.
  if (toggle) ShowHint();
  if (engine::GameObject* panel = _panel.get()) panel->SetActive(toggle);
}

void InGameLoadingPanel::ShowHint() {
  if (loadingHints.empty()) return;
  // Wraps after the last hint and also catches a bad starting index: with 3 hints the index runs
  // 0, 1, 2, and the 3 that follows is put back to 0.
  if (_hintIndex < 0 || _hintIndex >= static_cast<int>(loadingHints.size())) _hintIndex = 0;
  const SplashTips& hint = loadingHints[static_cast<size_t>(_hintIndex)];
  if (engine::Text* text = hintText.get()) text->SetText(hint.text);
  if (engine::Image* image = hintImage.get()) image->SetSprite(hint.icon);
  ++_hintIndex;
}

}  // namespace game
