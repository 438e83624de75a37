// The rating prompt: the level counter, the exact threshold, one prompt per
// trigger, the one-off prompt, and the screen's star choices.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/rating/RatingManagementSystem.h"
#include "game/ui/RateUsUiPanel.h"
#include "tests/game/services/DeviceScene.h"

namespace {

using game::RatingManagementSystem;

// The scene counts how often the hub is asked for the rating screen. No screen listens here, so
// the tests see the decision to ask apart from what the player would be shown; PanelScene below
// adds the screen.
struct RatingScene : test::DeviceScene {
  RatingScene() {
    hub = world->CreateObject("UIManager")->AddComponent<game::UIManager>();
    hub->OnShowRateUsScreen.Subscribe([this] { ++prompts; });
    // A stand-in for the game manager: only its level event is used.
    engine::GameObject* gmObject = world->CreateObject("GameManager");
    // Switched off before the component is added, so the manager never sits on an active object.
    // Its event can still be raised through the pointer.
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<game::GameManager>();
    rating = world->CreateObject("Rating")->AddComponent<RatingManagementSystem>();
    // The threshold and both references are set before the first frame, so they are in place when
    // the component first runs.
    rating->showFeedbackPromptAfterLevels = 3;
    rating->gameManager = gm;
    rating->hub = hub;
    Frames(1);
  }
  // Raises the event directly; no level is played, so only the counting reacts.
  void Levels(int n) {
    for (int i = 0; i < n; ++i) gm->OnLevelStarted.Raise();
  }
  game::UIManager* hub = nullptr;
  game::GameManager* gm = nullptr;
  RatingManagementSystem* rating = nullptr;
  int prompts = 0;
};

TEST(Rating, CountsLevelStartsInTheSave) {
  RatingScene s;
  // Written after the component has started. Ending at 3 (1 + 2) shows that a level start counts
  // on from the saved value and not from a number kept in memory.
  s.store->SetInt("LevelsSinceFeedbackPrompt", 1);
  s.Levels(2);
  EXPECT_EQ(s.store->GetInt("LevelsSinceFeedbackPrompt"), 3);
  EXPECT_EQ(s.rating->levelSinceFeedback, 3);
  EXPECT_EQ(RatingManagementSystem::Instance, s.rating);
}

TEST(Rating, AsksOnlyAtAQuietMomentWithExactlyTheSetCount) {
  RatingScene s;
  s.Levels(2);
  s.rating->ShowRateUs();
  EXPECT_EQ(s.prompts, 0);
  s.Levels(1);
  s.rating->ShowRateUs();
  EXPECT_EQ(s.prompts, 1);
  // The default of -1 tells a stored 0 apart from a key that was removed.
  EXPECT_EQ(s.store->GetInt("LevelsSinceFeedbackPrompt", -1), 0);
}

TEST(Rating, NeverAsksTwiceForOneTrigger) {
  RatingScene s;
  s.Levels(3);
  s.rating->ShowRateUs();
  // The first call put the count back to 0, which no longer equals 3, so this one stays silent.
  s.rating->ShowRateUs();  // the next quiet moment of the same level
  EXPECT_EQ(s.prompts, 1);
  EXPECT_EQ(s.rating->levelSinceFeedback, 0);
  s.Levels(3);
  s.rating->ShowRateUs();
  EXPECT_EQ(s.prompts, 2);
}

TEST(Rating, ACountPastTheThresholdDoesNotComeBack) {
  RatingScene s;
  // The count is compared for equality. At 4 it has passed 3 without a prompt, and since only a
  // prompt resets it, it climbs on to 14 and never matches again.
  s.Levels(4);  // no quiet moment at 3
  s.rating->ShowRateUs();
  s.Levels(10);
  s.rating->ShowRateUs();
  EXPECT_EQ(s.prompts, 0);
}

TEST(Rating, AfterARatingOnlyTheOneOffPromptRemains) {
  RatingScene s;
  // The same key SetStars writes. With it at 1, ShowRateUs stays silent even at the exact count.
  s.store->SetInt("RateUsScreen", 1);
  s.Levels(3);
  s.rating->ShowRateUs();
  EXPECT_EQ(s.prompts, 0);
  s.rating->PromptRatingAccordingly();  // its flag starts set
  EXPECT_EQ(s.prompts, 0);
  // The one-off prompt does not look at the saved rating, only at this flag. The first call sets
  // it again, so two calls give one prompt.
  s.rating->ratingPromptShownAfterUpgrade = false;
  s.rating->PromptRatingAccordingly();
  s.rating->PromptRatingAccordingly();
  EXPECT_EQ(s.prompts, 1);
}

TEST(Rating, WhileInactiveItDoesNotCount) {
  RatingScene s;
  s.rating->gameObject().SetActive(false);
  // Starts raised while the object is inactive are lost and not made up later, so the count ends
  // at 1 and not 3.
  s.Levels(2);
  s.rating->gameObject().SetActive(true);
  s.Levels(1);
  EXPECT_EQ(s.rating->levelSinceFeedback, 1);
}

// ---- The screen ----

struct PanelScene : RatingScene {
  // Everything visible hangs under Content, the root's first child, because a child-based screen
  // switches that child and leaves the root active to hear the hub. The constructor ends with
  // three levels counted and the prompt raised, so each test begins with the screen open.
  PanelScene() {
    engine::GameObject* root = world->CreateObject("RateUsUiPanel");
    panel = root->AddComponent<game::RateUsUiPanel>();
    panel->SetChildBasedHierarchy(true);
    content = world->CreateObject("Content", &root->transform());
    content->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < 5; ++i)
      panel->stars.push_back(world->CreateObject("Lit", &content->transform()));
    panel->popUp = world->CreateObject("PopUp", &content->transform());
    panel->thankYou = world->CreateObject("ThankYou", &content->transform());
    panel->skip = world->CreateObject("Skip", &content->transform());
    panel->storePageUrl = "market://details?id=test.game";
    panel->hub = hub;
    content->SetActive(false);
    // The panel needs this frame before the prompt is raised, so that it is already listening to
    // the hub.
    Frames(1);
    Levels(3);
    rating->ShowRateUs();
  }
  int Lit() const {
    int n = 0;
    for (const auto& star : panel->stars) n += star->activeSelf() ? 1 : 0;
    return n;
  }
  game::RateUsUiPanel* panel = nullptr;
  engine::GameObject* content = nullptr;
};

TEST(RateUsPanel, ShowsOnThePromptWithNoStarLit) {
  engine::ScopedLogCapture log;
  PanelScene s;
  EXPECT_TRUE(s.panel->IsShowing());
  EXPECT_EQ(s.Lit(), 0);
  EXPECT_TRUE(log.Contains("levelSinceFeedback ShowRateScreen"));
}

TEST(RateUsPanel, ThreeStarsThankThePlayerAndCloseTwoSecondsLater) {
  PanelScene s;
  s.panel->SetStars(3);
  EXPECT_EQ(s.Lit(), 3);
  EXPECT_TRUE(s.panel->thankYou->activeSelf());
  EXPECT_FALSE(s.panel->popUp->activeSelf());
  EXPECT_FALSE(s.panel->skip->activeSelf());
  EXPECT_EQ(s.store->GetInt("RateUsScreen"), 1);
  // Still open after seven frames and closed after nine, which brackets the two-second wait
  // without depending on the exact frame.
  s.Frames(7);
  EXPECT_TRUE(s.panel->IsShowing());
  s.Frames(2);
  EXPECT_FALSE(s.panel->IsShowing());
  EXPECT_TRUE(s.log.urls.empty());
}

TEST(RateUsPanel, FourStarsOpenTheStorePageAndNeverThank) {
  PanelScene s;
  s.panel->SetStars(4);
  EXPECT_EQ(s.log.urls, std::vector<std::string>{"market://details?id=test.game"});
  // No frame has run since the choice: with four stars the screen closes at once, without the
  // thank-you's delay.
  EXPECT_FALSE(s.panel->IsShowing());
  EXPECT_FALSE(s.panel->thankYou->activeSelf());
  // Rated: the level-count prompt is over.
  s.Levels(3);
  s.rating->ShowRateUs();
  EXPECT_FALSE(s.panel->IsShowing());
}

TEST(RateUsPanel, SkippingClosesItAndTheNextPromptStartsClean) {
  PanelScene s;
  s.panel->SetStars(2);
  s.panel->CloseRateUs();
  EXPECT_FALSE(s.panel->IsShowing());
  // Two stars started the delayed close, and skipping came before it ran out. Ten frames outlast
  // that delay, so a close left running would have fired by now.
  s.Frames(10);  // the thank-you's close does not come back later
  // The two stars already saved a rating, which silences ShowRateUs, so the screen is reopened
  // through the one-off prompt.
  s.rating->ratingPromptShownAfterUpgrade = false;
  s.rating->PromptRatingAccordingly();
  EXPECT_TRUE(s.panel->IsShowing());
  EXPECT_EQ(s.Lit(), 0);
  EXPECT_TRUE(s.panel->popUp->activeSelf());
  EXPECT_FALSE(s.panel->thankYou->activeSelf());
}

}  // namespace
