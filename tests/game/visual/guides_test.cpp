// The tutorial arrow (pulse, turn toward the step's target, moves on the
// hub's events), the arrow trails and the loading panel on the UI event hub,
// and the development field tools.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/hub/UIManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/InGameLoadingPanel.h"
#include "game/visual/ArrowTrailsController.h"
#include "game/visual/ObjectCountChecker.h"
#include "game/visual/ObjectCreator.h"
#include "game/visual/TweenScale.h"
#include "tests/game/visual/VisualScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct ArrowScene : test::VisualScene {
  ArrowScene() {
    // The harvester stands at z = -15, level with the shop, so each target lies along a single
    // axis from it and the expected turns are round angles.
    ftue = world.CreateObject("FTUEManager")->AddComponent<game::FTUEManager>();
    ftue->shop = Target("shop", Vec3(-8.0f, 0.0f, -15.0f));
    ftue->upgradeShop = Target("upgrade", Vec3(8.0f, 0.0f, -16.0f));
    ftue->map = Target("map", Vec3(0.0f, 0.0f, -30.0f));
    harvester = Target("harvester", Vec3(0.0f, 0.8f, -15.0f));
    // The pivot carries the component and takes the turn, while its child, the head, takes the
    // pulse and the moves. That is why the tests read rotation from one and scale and position
    // from the other.
    engine::GameObject* pivot = Widget("FTUEArrow");
    engine::GameObject* head = world.CreateObject("Arrow", &pivot->transform());
    head->AddComponent<engine::RectTransform>()->SetAnchoredPosition(Vec2(0.0f, -250.0f));
    arrow = pivot->AddComponent<game::TweenScale>();
    arrow->arrow = head->AddComponent<engine::Image>();
    arrow->ftue = ftue;
    arrow->harvester = harvester;
    arrow->hub = hub;
    headRect = head->GetComponent<engine::RectTransform>();
    // Runs the components' Start after the references above are set, so a test can raise hub
    // events straight away.
    world.Step(kFrame);
  }
  engine::GameObject* Target(const char* name, Vec3 at) {
    engine::GameObject* go = world.CreateObject(name);
    go->transform().SetPosition(at);
    return go;
  }
  // The angle about z in degrees. A left turn may read as 270 instead of -90, so comparisons
  // should go through DeltaAngle.
  float Turn() const { return engine::QuatToEuler(arrow->transform().localRotation()).z; }
  float HeadY() const { return headRect->anchoredPosition().y; }

  // The base class, and with it the world, is built before this initializer runs, and the hub
  // exists before the constructor body hands it to the arrow.
  game::UIManager* hub = world.CreateObject("UIManager")->AddComponent<game::UIManager>();
  game::FTUEManager* ftue = nullptr;
  engine::GameObject* harvester = nullptr;
  game::TweenScale* arrow = nullptr;
  engine::RectTransform* headRect = nullptr;
};

// The sprite points down at 0 degrees, so straight left is -90 (270),
// straight ahead (+z) is 180 and straight back 0.
struct TurnCase {
  const char* name;
  int state;
  float degrees;
};

class TutorialArrowTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TutorialArrowTurn, PointsFromTheHarvesterTowardTheStepsTarget) {
  ArrowScene s;
  // The state is changed after Start has already run, so the one frame that follows must be enough
  // for the arrow to pick up the new target.
  s.ftue->state = GetParam().state;
  s.world.Step(test::VisualScene::kFrame);
  // Both angles are measured from 0 in the same way, so 270 and -90 count as equal.
  float turn = engine::DeltaAngle(0.0f, s.Turn());
  EXPECT_NEAR(turn, engine::DeltaAngle(0.0f, GetParam().degrees), 0.01f);
}

// From the harvester at (0, -15) in x and z, the shop at (-8, -15) lies 8 to the left. The upgrade
// station at z = -16 is aimed at as z = -15, so it lies exactly 8 to the right. The map at (0,
// -30) is straight back.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialArrowTurn,
                         ::testing::Values(TurnCase{"SellingPointToTheLeft",
                                                    game::FTUEManager::kGoToSellingPoint, -90.0f},
                                           // One beyond the station's own z: straight to the right.
                                           TurnCase{"UpgradeStationToTheRight",
                                                    game::FTUEManager::kGoToUpgradeStation, 90.0f},
                                           TurnCase{"MapBehind", game::FTUEManager::kGoToMap,
                                                    0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialArrow, StaysPutBeforeTheFirstStep) {
  ArrowScene s;
  // This state has no target to turn to, so the pivot must keep the unturned rotation it was
  // created with.
  s.ftue->state = game::FTUEManager::kGoToField;
  s.world.Step(test::VisualScene::kFrame);
  EXPECT_EQ(s.Turn(), 0.0f);
}

TEST(TutorialArrow, PulsesItsHeadWithoutEnd) {
  ArrowScene s;
  // 0.4 s each way, sampled every 0.25 s: near both ends, never past them.
  std::vector<float> scale = s.Frames(16, [&] { return s.headRect->transform().localScale().x; });
  // Sixteen frames span 4 s, or five full cycles of 0.8 s, and fall on different points of the
  // cycle. The extremes of the samples therefore come close to both ends, which the loose limits
  // of 1.1 and 1.6 allow for.
  auto [low, high] = std::minmax_element(scale.begin(), scale.end());
  EXPECT_GE(*low, 1.0f - 1e-4f);
  EXPECT_LE(*low, 1.1f);
  EXPECT_LE(*high, game::TweenScale::kPulseScale + 1e-4f);
  EXPECT_GE(*high, 1.6f);
}

TEST(TutorialArrow, MovesOnTheHubsEventsOneAtATime) {
  ArrowScene s;
  s.hub->moveArrowUpwards.Raise();
  // The flag drops as soon as the event is handled, before any frame, which is what makes a second
  // event in the meantime be ignored.
  EXPECT_FALSE(s.arrow->callAnotherAnimation);
  EXPECT_FRAMES(s.Frames(1, [&] { return s.HeadY(); }), -300.0f);
  s.hub->moveArrowDownwards.Raise();  // still cooling: dropped
  // The upward move takes the head from -250 to -350 in two frames of 50. Had the dropped event
  // been obeyed, the head would not rest at -350 in the last frame.
  EXPECT_FRAMES(s.Frames(2, [&] { return s.HeadY(); }), -350.0f, -350.0f);
  EXPECT_TRUE(s.arrow->callAnotherAnimation);  // half a second on
  s.hub->moveArrowDownwards.Raise();
  // The downward move starts from where the head now is: 150 units in two frames, so -425 and then
  // -500.
  EXPECT_FRAMES(s.Frames(2, [&] { return s.HeadY(); }), -425.0f, -500.0f);
  s.hub->resetFtuePosition.Raise();
  EXPECT_EQ(s.HeadY(), game::TweenScale::kResetY);
}

TEST(TutorialArrow, MovesUpOnlyTheFirstTime) {
  ArrowScene s;
  // With this flag off the upward event is ignored, and after three frames, longer than the move
  // takes, the head is still at its starting -250.
  s.ftue->forirstTime = false;
  s.hub->moveArrowUpwards.Raise();
  s.Frames(3, [] { return 0.0f; });
  EXPECT_EQ(s.HeadY(), -250.0f);
}

TEST(TutorialArrow, HiddenWhileCoolingItMovesAgainWhenShown) {
  ArrowScene s;
  s.hub->moveArrowDownwards.Raise();
  s.arrow->gameObject().SetActive(false);  // the cooling task ends with it
  s.arrow->gameObject().SetActive(true);
  // Hiding the arrow stops the task that would set this flag again. It has to come back when the
  // arrow is shown, or later events would be dropped for good.
  EXPECT_TRUE(s.arrow->callAnotherAnimation);
}

// ---- The hub's handlers ----

struct TrailScene : test::VisualScene {
  TrailScene() {
    trails = Object("ArrowTrails")->AddComponent<game::ArrowTrailsController>();
    // The loop runs over the addresses of the fields, so it fills the controller's own references.
    // The parts start inactive, so a 1 in Shown can come only from an event.
    for (auto* slot : {&trails->arrowPrent, &trails->nextLevelArea, &trails->arrowTrailFactory}) {
      engine::GameObject* part = world.CreateObject("part", &trails->transform());
      part->SetActive(false);
      *slot = part;
    }
    // The hub must be set before the Step below, in which Start runs and would otherwise find
    // none.
    trails->hub = hub;
    world.Step(kFrame);
  }
  // One digit for each part, in the order platform arrows, next-level marker, factory trail;
  // \"010\" means that the marker alone is on.
  std::string Shown() const {
    std::string s;
    for (auto* part : {&trails->arrowPrent, &trails->nextLevelArea, &trails->arrowTrailFactory})
      s += (*part)->activeSelf() ? "1" : "0";
    return s;
  }
  game::UIManager* hub = world.CreateObject("UIManager")->AddComponent<game::UIManager>();
  game::ArrowTrailsController* trails = nullptr;
};

TEST(ArrowTrails, TheHubSwitchesThePlatformArrowsTheMarkerAndTheFactoryTrail) {
  TrailScene s;
  s.hub->toggleNextLevelPlaform.Raise(true);  // the third star
  EXPECT_EQ(s.Shown(), "010");
  s.hub->togglePlatformArrows.Raise(true);  // the map tour
  EXPECT_EQ(s.Shown(), "110");
  s.hub->toggleFactoryArrowTrail.Raise(true);
  EXPECT_EQ(s.Shown(), "111");
  // The event is not symmetrical: raised with true it switches on the arrows alone, but with false
  // it switches off the marker as well. The factory trail is left as it was.
  s.hub->togglePlatformArrows.Raise(false);  // at the next-level spot: arrows and marker go
  EXPECT_EQ(s.Shown(), "001");
  s.hub->toggleFactoryArrowTrail.Raise(false);
  EXPECT_EQ(s.Shown(), "000");
}

TEST(ArrowTrails, WithoutTheHubItSaysSoOnce) {
  // Declared before the scene, so the capture is already running when the first frame runs Start
  // and the message is logged.
  engine::ScopedLogCapture log;
  test::VisualScene s;
  s.Object("ArrowTrails")->AddComponent<game::ArrowTrailsController>();
  s.Frames(2, [] { return 0.0f; });
  EXPECT_TRUE(log.Contains("ArrowTrailsController on 'ArrowTrails': no UI event hub"));
}

TEST(InGameLoadingPanel, EachShowingBringsTheNextHintAndWrapsAround) {
  test::VisualScene s;
  auto* hub = s.Object("UIManager")->AddComponent<game::UIManager>();
  engine::GameObject* root = s.Widget("loading");
  auto* loading = root->AddComponent<game::InGameLoadingPanel>();
  // The panel is a child of the object with the component, not that object itself, so hiding it
  // leaves the component active to hear the next event.
  engine::GameObject* panel = s.world.CreateObject("panel", &root->transform());
  loading->_panel = panel;
  loading->hintText =
      s.world.CreateObject("text", &panel->transform())->AddComponent<engine::Text>();
  loading->hintImage =
      s.world.CreateObject("icon", &panel->transform())->AddComponent<engine::Image>();
  loading->loadingHints = {{"first", "circle"}, {"second", "glow"}};
  loading->hub = hub;
  // The panel was created active; this first frame is what hides it.
  s.Frames(1, [] { return 0.0f; });
  EXPECT_FALSE(panel->activeSelf());
  std::vector<std::string> seen;
  // Three showings with two hints: the third goes back to the first. The text and sprite are read
  // while the panel is still shown.
  for (int i = 0; i < 3; ++i) {
    hub->OnShowInGameLoading.Raise(true);
    EXPECT_TRUE(panel->activeSelf());
    seen.push_back(loading->hintText->text() + "/" + loading->hintImage->sprite());
    hub->OnShowInGameLoading.Raise(false);
    EXPECT_FALSE(panel->activeSelf());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"first/circle", "second/glow", "first/circle"}));
}

// ---- Development field tools ----

struct FieldTools : test::VisualScene {
  // The resource root is shared by the whole process, so the old one is saved here and put back by
  // the destructor; otherwise later tests would load from the test data folder.
  FieldTools() : previous(engine::Resources::Root()) {
    engine::Resources::SetRoot(HARVESTER_TEST_DATA_DIR);
  }
  ~FieldTools() { engine::Resources::SetRoot(previous); }
  game::ObjectCreator* Creator(int rows, int columns) {
    engine::GameObject* go = Object("creator");
    go->transform().SetPosition(Vec3(3.0f, 0.0f, 5.0f));
    // The object is inactive while the component is added and filled in, so the template and the
    // counts are set before it is first switched on.
    go->SetActive(false);
    auto* creator = go->AddComponent<game::ObjectCreator>();
    creator->cropTemplate = "templates/Sprout";
    creator->rows = rows;
    creator->column = columns;
    go->SetActive(true);
    return creator;
  }
  std::string previous;
};

TEST(ObjectCreator, LaysOutRowsTimesColumnsCropsWithJitteredSpacing) {
  FieldTools s;
  s.Creator(3, 4);
  s.Frames(1, [] { return 0.0f; });
  engine::GameObject* field = s.world.Find("Field");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->transform().position(), Vec3(3.0f, 0.0f, 5.0f));
  ASSERT_EQ(field->transform().children().size(), 12u);
  for (size_t k = 0; k < 12; ++k) {
    Vec3 p = field->transform().children()[k]->position();
    // Crops are placed row by row, four to a row: k = 6 is row 1, column 2.
    float r = static_cast<float>(k / 4), c = static_cast<float>(k % 4);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(field->transform().children()[k]->rotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Spacing varies between 0.4 and 0.8 per step, so crop 6 must have x from 0.4 to 0.8 and z
    // from 0.8 to 1.6. The ranges start at the world origin and not at the field's own (3, 0, 5),
    // so crop 0 stands at 0.
    EXPECT_TRUE(p.x >= 0.4f * r - 1e-4f && p.x <= 0.8f * r + 1e-4f) << k;
    EXPECT_TRUE(p.z >= 0.4f * c - 1e-4f && p.z <= 0.8f * c + 1e-4f) << k;
  }
}

TEST(ObjectCreator, GenerateFieldCountsWhatItPlacedAndNoRowsGiveAnEmptyParent) {
  engine::ScopedLogCapture log;
  FieldTools s;
  game::ObjectCreator* creator = s.Creator(0, 5);
  s.Frames(1, [] { return 0.0f; });
  // With no rows the parent object is still created, just without children.
  EXPECT_EQ(s.world.Find("Field")->transform().children().size(), 0u);
  creator->rows = 2;
  // Called directly, without waiting for a frame: 2 rows of 5 columns give the 10 in the message.
  creator->GenerateField();
  EXPECT_TRUE(log.Contains("TOTAL CROPS PLACED = 10"));
  auto* checker = s.Object("checked")->AddComponent<game::ObjectCountChecker>();
  for (int i = 0; i < 3; ++i) s.world.CreateObject("child", &checker->transform());
  // The method of the same name on this component creates nothing here; it reports the number of
  // children its object has.
  checker->GenerateField();
  EXPECT_TRUE(log.Contains("Child Count = 3"));
}

}  // namespace
