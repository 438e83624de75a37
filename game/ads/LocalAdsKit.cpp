/*
 * Plays the part of an ad service on this machine. A show call either queues a failure report or
 * puts something on the canvas, and OnAfterUpdate later ends the full-screen ad when its time is
 * up and delivers the queued reports. No request event is raised inside a show or hide call; each
 * goes through reports_. showing_ holds the one full-screen ad that may be up, while the banner
 * has its own request and can be up at the same time. The canvas is built when the first ad
 * appears and is then reused.
 */
#include "game/ads/LocalAdsKit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/GameLayers.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec4;

constexpr float kBannerHeight = 150.0f;  // canvas units of the 1080x1920 layout
const AdReward kReward{"reward", 1};

// Makes a child whose anchors are fractions of its parent. The zero size delta adds nothing to
// that area, so it scales with the parent: anchors (0, 0.62) to (1, 0.72) give a full-width band a
// tenth of the parent's height.
engine::RectTransform& Area(engine::World& world, const char* name, engine::GameObject& parent,
                            Vec2 min, Vec2 max) {
  engine::GameObject* go = world.CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  engine::RectTransform& rt = engine::RectTransform::Require(*go);
  rt.SetAnchors(min, max);
  rt.SetSizeDelta(Vec2(0.0f));
  return rt;
}

engine::Text* Line(engine::World& world, engine::GameObject& parent, const char* name,
                   const char* text, int size, Vec2 min, Vec2 max) {
  auto* line = Area(world, name, parent, min, max).gameObject().AddComponent<engine::Text>();
  line->SetText(text);
  line->SetFontSize(size);
  line->SetColor(Vec4(1.0f));
  line->SetRaycastTarget(false);
  return line;
}

void Backdrop(engine::GameObject& go, const Vec4& color) {
  auto* image = go.AddComponent<engine::Image>();
  image->SetSprite("white");
  image->SetColor(color);  // a raycast target, so touches stop here
}

}  // namespace

// Must run before the banner, placeholder or text handles are used. Later calls return at once,
// and both parts start inactive, so building the canvas shows nothing by itself.
void LocalAdsKit::EnsureUi() {
  if (root_) return;
  engine::GameObject* root = world_.CreateObject("AdsKitCanvas");
  root->SetLayer(UiLayer());
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(Vec2(1080.0f, 1920.0f));
  canvas->SetSortOrder(kSortOrder);
  // The ad service is not part of any scene.
  world_.DontDestroyOnLoad(root);
  root_ = root;

  // Both anchors lie on the bottom edge, so the anchored height is zero and the size delta
  // supplies all 150 units. The pivot at the bottom makes the strip grow upwards from the edge
  // instead of straddling it.
  engine::RectTransform& strip = Area(world_, "AdBanner", *root, Vec2(0.0f), Vec2(1.0f, 0.0f));
  strip.SetPivot(Vec2(0.5f, 0.0f));
  strip.SetSizeDelta(Vec2(0.0f, kBannerHeight));
  Backdrop(strip.gameObject(), Vec4(0.85f, 0.85f, 0.8f, 1.0f));
  Line(world_, strip.gameObject(), "Label", "Advertisement", 44, Vec2(0.0f), Vec2(1.0f))
      ->SetColor(Vec4(0.2f, 0.2f, 0.2f, 1.0f));
  strip.gameObject().SetActive(false);
  banner_ = &strip.gameObject();

  // Made after the banner, so it draws over it.
  engine::GameObject& panel =
      Area(world_, "AdPlaceholder", *root, Vec2(0.0f), Vec2(1.0f)).gameObject();
  Backdrop(panel, Vec4(0.05f, 0.05f, 0.08f, 0.96f));
  Line(world_, panel, "Title", "Advertisement", 96, Vec2(0.0f, 0.62f), Vec2(1.0f, 0.72f));
  kindText_ = Line(world_, panel, "Kind", "", 48, Vec2(0.0f, 0.54f), Vec2(1.0f, 0.6f));
  countdownText_ = Line(world_, panel, "Countdown", "", 180, Vec2(0.0f, 0.36f), Vec2(1.0f, 0.52f));
  panel.SetActive(false);
  placeholder_ = &panel;
}

// The Fail setting still counts as ready, since such a video does start and then ends without its
// reward.
bool LocalAdsKit::IsRewardedReady() const {
  return settings_.availability != AdAvailability::Unavailable && !showing_;
}

void LocalAdsKit::ShowRewarded(std::shared_ptr<AdShowRequest> request) {
  ShowFullScreen(std::move(request), true);
}

void LocalAdsKit::ShowInterstitial(std::shared_ptr<AdShowRequest> request) {
  ShowFullScreen(std::move(request), false);
}

// The queued report holds a share of the request, so the request outlives the wait, but it keeps
// adUnit as a bare pointer. Pass only strings that live as long as the program, such as the unit
// constants of the class.
void LocalAdsKit::FailLater(const std::shared_ptr<AdShowRequest>& request, const char* adUnit,
                            int code) {
  Later([request, adUnit, code] { request->failedToDisplay.Raise(adUnit, code); });
}

void LocalAdsKit::ShowFullScreen(std::shared_ptr<AdShowRequest> request, bool rewarded) {
  if (!request) return;
  const char* unit = rewarded ? kRewardedUnit : kInterstitialUnit;
  const char* kind = rewarded ? "rewarded video" : "interstitial";
  // Tested before availability, so a request made while an ad is up gets 409 even if the settings
  // have since changed to Unavailable, which alone would give 204.
  if (showing_) {
    engine::Log::Warn("Ads: ", kind, " asked for while another ad is on screen; not shown");
    FailLater(request, unit, kAdErrorAlreadyShowing);
    return;
  }
  if (settings_.availability == AdAvailability::Unavailable) {
    engine::Log::Info("Ads: no ", kind, " available (error ", kAdErrorNoFill, ")");
    FailLater(request, unit, kAdErrorNoFill);
    return;
  }
  // Picked after both refusals, because NextOutcome moves the turn of failing rewarded videos on
  // and a refused request must not use one up.
  Outcome outcome = NextOutcome(rewarded);
  // Set before the texts below, as CountdownText reads showing_. The end is a fixed point in
  // unscaled time: 3 seconds asked for at 10.0 end at 13.0, and a later Configure does not move
  // it.
  showing_ = FullScreenAd{request, unit, rewarded, outcome,
                          world_.time().unscaledTime() + settings_.placeholderSeconds};
  EnsureUi();
  const char* note = outcome == Outcome::FailToDisplay ? " - fails to display"
                     : outcome == Outcome::CloseEarly  ? " - closes before the reward"
                                                       : "";
  kindText_->SetText(std::string(rewarded ? "Rewarded video" : "Interstitial") + note);
  countdownText_->SetText(CountdownText());
  placeholder_->SetActive(true);
  // An ad that will fail to display gets no displayed report; its one report is the failure that
  // Finish queues.
  if (outcome != Outcome::FailToDisplay) Later([request, unit] { request->displayed.Raise(unit); });
}

// With Fail set, the counter goes 0, 1, 2 and the rewarded outcomes go FailToDisplay, CloseEarly,
// FailToDisplay. Interstitials leave the counter alone, and Configure does not reset it.
LocalAdsKit::Outcome LocalAdsKit::NextOutcome(bool rewarded) {
  if (settings_.availability != AdAvailability::Fail) return Outcome::Complete;
  if (!rewarded) return Outcome::FailToDisplay;
  return failedRewardedAds_++ % 2 == 0 ? Outcome::FailToDisplay : Outcome::CloseEarly;
}

// Rounds up, so 2.1 seconds left reads 3 and the last second reads 1 until the end. Time already
// past reads 0, not a negative number.
std::string LocalAdsKit::CountdownText() const {
  if (!showing_) return "";
  double left = showing_->endsAt - world_.time().unscaledTime();
  return std::to_string(left > 0.0 ? static_cast<int>(std::ceil(left)) : 0);
}

// Call only while showing_ is set, as it is read without a check. The ad is moved out before the
// reset destroys it, and showing_ is empty by the time the reports run, so a callback may ask for
// the next full-screen ad without being refused with 409.
void LocalAdsKit::Finish() {
  FullScreenAd ad = std::move(*showing_);
  showing_.reset();
  if (placeholder_) placeholder_->SetActive(false);
  std::shared_ptr<AdShowRequest> request = ad.request;
  const char* unit = ad.adUnit;
  switch (ad.outcome) {
    case Outcome::Complete:
      // Queued ahead of hidden, and reports run in queue order. VantorKitAdsSystem depends on
      // this: the reward drops its close callback, so a rewarded close does not look like an early
      // one.
      if (ad.rewarded) Later([request, unit] { request->rewardReceived.Raise(unit, kReward); });
      Later([request, unit] { request->hidden.Raise(unit); });
      break;
    case Outcome::CloseEarly:
      engine::Log::Info("Ads: the rewarded video closed before its reward");
      Later([request, unit] { request->hidden.Raise(unit); });
      break;
    case Outcome::FailToDisplay:
      engine::Log::Info("Ads: the ", ad.rewarded ? "rewarded video" : "interstitial",
                        " failed to display (error ", kAdErrorDisplayFailed, ")");
      FailLater(request, unit, kAdErrorDisplayFailed);
      break;
  }
}

// A call while the banner is up is dropped without a report. Fail gives error 500 straight away
// here, with no placeholder first, and Unavailable gives 204.
void LocalAdsKit::ShowBanner(std::shared_ptr<AdShowRequest> request) {
  if (!request) return;
  if (banner_ && banner_->activeSelf()) return;  // already up
  if (settings_.availability != AdAvailability::Available) {
    int code = settings_.availability == AdAvailability::Unavailable ? kAdErrorNoFill
                                                                     : kAdErrorDisplayFailed;
    engine::Log::Info("Ads: no banner available (error ", code, ")");
    FailLater(request, kBannerUnit, code);
    return;
  }
  EnsureUi();
  // Kept so that HideBanner can send hidden to the same request that got displayed.
  bannerRequest_ = request;
  banner_->SetActive(true);
  Later([request] { request->displayed.Raise(kBannerUnit); });
}

void LocalAdsKit::HideBanner() {
  if (!banner_ || !banner_->activeSelf()) return;
  banner_->SetActive(false);
  // Moving the request out empties bannerRequest_, so each time the banner is shown it gives at
  // most one hidden report.
  if (std::shared_ptr<AdShowRequest> request = std::move(bannerRequest_))
    Later([request] { request->hidden.Raise(kBannerUnit); });
}

// Finish runs before the queue is emptied, so an ad's closing reports go out on the tick that ends
// it. With a placeholder time of 0, displayed, reward and hidden can all arrive in one tick, still
// in that order.
void LocalAdsKit::OnAfterUpdate(engine::World& world) {
  if (showing_ && world.time().unscaledTime() >= showing_->endsAt) Finish();
  if (showing_ && countdownText_) countdownText_->SetText(CountdownText());
  // A callback may ask for the next ad; its reports wait for the next tick.
  std::vector<std::function<void()>> due = std::move(reports_);
  // A moved-from vector is not promised to be empty, so it is cleared by hand. The loop walks the
  // local list, which a callback that queues more reports cannot disturb.
  reports_.clear();
  for (auto& report : due) report();
}

}  // namespace game
