/*
 * Opens the rating prompt when the hub asks for it and acts on the number of stars tapped.
 * Listening follows the enabled state, with Start as a second chance once the hub is there. A high
 * rating opens the store page and closes at once; a low one swaps the question for the thanks and
 * closes through a delayed Hide.
 */
#include "game/ui/RateUsUiPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/DeviceServices.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/util/MissingLink.h"

namespace game {
namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

void RateUsUiPanel::Start() {
  if (!hub) ReportMissingLink(*this, "RateUsUiPanel", "UI event hub");
  // The hub may be handed in after OnEnable ran in the same batch.
  Listen(true);
}

void RateUsUiPanel::Listen(bool on) {
  UIManager* ui = hub.get();
  // Asking for the state already held does nothing, so OnEnable and Start can both ask without
  // adding the listener twice.
  if (!ui || listening_ == on) return;
  listening_ = on;
  if (on)
    ui->OnShowRateUsScreen.Add(this, &RateUsUiPanel::OnShowRateUsScreen);
  else
    ui->OnShowRateUsScreen.Remove(this, &RateUsUiPanel::OnShowRateUsScreen);
}

void RateUsUiPanel::OnShowRateUsScreen() {
  engine::Log::Info("levelSinceFeedback ShowRateScreen");
  Show();
}

void RateUsUiPanel::Show() {
  // A Hide still pending from an earlier thank-you would close the reopened prompt.
  CancelInvoke("Hide");
  LightStars(0);
  SetShown(popUp, true);
  SetShown(skip, true);
  SetShown(thankYou, false);
  UiScreen::Show();
}

void RateUsUiPanel::Hide() {
  CancelInvoke("Hide");
  UiScreen::Hide();
}

bool RateUsUiPanel::IsShowing() const {
  engine::GameObject* content = isChildBasedHierarchy() ? Content() : &gameObject();
  return content && content->activeInHierarchy();
}

void RateUsUiPanel::SetStars(int count) {
  // Saved for a rating of any size, before the store page opens.
  Saved<int>(world().store(), keys::kRateUsScreen).Set(1);
  LightStars(count);
  if (count >= kStoreStars) {
    world().system<engine::DeviceServices>().OpenUrl(storePageUrl);
    Hide();
    return;
  }
  SetShown(thankYou, true);
  SetShown(popUp, false);
  SetShown(skip, false);
  engine::Handle<RateUsUiPanel> self(this);
  Invoke(
      "Hide",
      [self] {
        if (self) self->Hide();
      },
      kThankYouSeconds);
}

void RateUsUiPanel::LightStars(int count) {
  // A count of 3 lights indexes 0, 1 and 2 and puts out the rest; 0 puts out all.
  for (size_t i = 0; i < stars.size(); ++i) SetShown(stars[i], static_cast<int>(i) < count);
}

}  // namespace game
