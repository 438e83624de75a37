// The layout check on small canvases, one fault at a time, and the cases it
// must leave alone: a button's own label, a popup over the screen beneath,
// the stick's full-screen area, hidden and faded widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LayoutCheck.h"
#include "engine/render/LayoutLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UiScene.h"

namespace {

using engine::LayoutProblem;
using engine::Vec2;
using Kind = LayoutProblem::Kind;

// Widgets are placed by their centre, measured from the parent's lower left corner with y upwards.
// A null parent puts them directly under the canvas.
struct Fixture {
  engine::test::UiScene ui;
  engine::FontLibrary fonts;

  engine::Button* Button(const std::string& name, Vec2 centre, Vec2 size = {200, 100},
                         engine::Transform* parent = nullptr) {
    return ui.AddButton(name, parent, centre, size, nullptr);
  }
  engine::Text* Text(const std::string& name, const std::string& text, Vec2 centre, Vec2 size,
                     engine::Transform* parent = nullptr, int fontSize = 40) {
    engine::Text* t =
        ui.AddRect(name, parent, centre, size)->gameObject().AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    // Without wrapping the text stays on one line and can run out past its rectangle, which the
    // overlap and parent tests need.
    t->SetWrap(false);
    return t;
  }
  // Checks the whole canvas afresh on each call, so a test can add widgets and check again.
  std::vector<LayoutProblem> Check() { return engine::CheckLayout(ui.canvas->gameObject(), fonts); }
  // Returns descriptions instead of problems, so a failed comparison with the empty list prints
  // what was found.
  std::vector<std::string> Found() {
    std::vector<std::string> out;
    for (const LayoutProblem& p : Check()) out.push_back(p.Describe());
    return out;
  }
};

// Matches parts of the names, and in order: the first name must be in the problem's first widget
// and the second in its second. Swapped names do not match.
bool Has(const std::vector<LayoutProblem>& problems, Kind kind, const std::string& first,
         const std::string& second) {
  for (const LayoutProblem& p : problems)
    if (p.kind == kind && p.first.find(first) != std::string::npos &&
        p.second.find(second) != std::string::npos)
      return true;
  return false;
}

TEST(LayoutCheck, ATidyScreenHasNothingToReport) {
  Fixture f;
  engine::Button* play = f.Button("Play", {540, 300});
  f.Text("Label", "Play", {100, 50}, {200, 100}, &play->transform());
  f.Button("Shop", {540, 600});
  f.Text("Title", "Harvester", {540, 1500}, {800, 120});
  EXPECT_EQ(f.Found(), std::vector<std::string>{});
}

TEST(LayoutCheck, OverlappingButtonsAreReportedOnceWithBothNames) {
  Fixture f;
  // Sell spans x from 440 to 640 and Upgrade from 540 to 740, so they share a strip 100 wide.
  // Touching begins at exactly 740.
  f.Button("Sell", {540, 300});
  f.Button("Upgrade", {640, 320});
  f.Button("Touching", {840, 300});  // shares an edge with Upgrade only: not an overlap
  auto problems = f.Check();
  ASSERT_EQ(problems.size(), 1u) << problems.size();
  EXPECT_EQ(problems[0].kind, Kind::WidgetsOverlap);
  EXPECT_NE(problems[0].Describe().find("Canvas/Sell"), std::string::npos)
      << problems[0].Describe();
  EXPECT_NE(problems[0].Describe().find("Canvas/Upgrade"), std::string::npos);
}

TEST(LayoutCheck, TextsThatOverlapOrLeaveTheirParentAreReported) {
  Fixture f;
  f.Text("Coins", "+11200", {500, 1000}, {300, 80});
  f.Text("Gems", "999", {560, 1010}, {300, 80});
  engine::RectTransform* pill = f.ui.AddRect("Pill", nullptr, {540, 400}, {160, 60});
  // The rectangle is exactly as big as the pill, so only the measured width of the text at size 48
  // can stick out of it.
  f.Text("Sell", "+20% Sell", {80, 30}, {160, 60}, &pill->transform(), 48);
  auto problems = f.Check();
  EXPECT_TRUE(Has(problems, Kind::TextsOverlap, "Coins", "Gems"));
  EXPECT_TRUE(Has(problems, Kind::TextLeavesParent, "Pill/Sell", "Canvas/Pill"));
  EXPECT_EQ(problems.size(), 2u);
}

TEST(LayoutCheck, WidgetsAndTextsMustStayInTheSafeArea) {
  Fixture f;
  f.ui.world.system<engine::Screen>().SetSafeInsets({0, 34, 0, 47});  // a notch and a home bar
  f.Button("UnderTheNotch", {540, 1880});
  f.Text("OnTheHomeBar", "Tap to start", {540, 40}, {600, 80});
  f.Button("Fine", {540, 960});
  auto problems = f.Check();
  EXPECT_TRUE(Has(problems, Kind::OutsideSafeArea, "UnderTheNotch", "safe area"));
  EXPECT_TRUE(Has(problems, Kind::OutsideSafeArea, "OnTheHomeBar", "safe area"));
  // One problem for each misplaced widget and none for the button in the middle. For this kind the
  // second name is the safe area, not another widget.
  EXPECT_EQ(problems.size(), 2u);
}

TEST(LayoutCheck, PopupsStickAreasAndHiddenWidgetsAreLeftAlone) {
  Fixture f;
  f.Button("Shop", {540, 960});
  // A popup over the whole screen with a button right over the shop button.
  engine::RectTransform* popup = f.ui.AddRect("Popup", nullptr, {540, 960}, {1080, 1920});
  // The layer is what sets the popup apart. Close covers exactly the same spot as Shop, and would
  // be an overlap without it.
  popup->gameObject().AddComponent<engine::LayoutLayer>();
  f.Button("Close", {540, 960}, {200, 100}, &popup->transform());
  // The stick's area covers the screen under everything.
  f.Button("Stick", {540, 960}, {1080, 1920});
  // Inactive, so it is ignored although it lies right on top of Shop.
  f.Button("Hidden", {540, 960})->gameObject().SetActive(false);
  engine::RectTransform* faded = f.ui.AddRect("Faded", nullptr, {540, 960}, {1080, 1920});
  // The zero alpha is set on the parent, and has to count for the button beneath it too.
  faded->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  f.Button("UnderFaded", {100, 50}, {200, 100}, &faded->transform());
  EXPECT_EQ(f.Found(), std::vector<std::string>{});
  // Two buttons inside the popup still count.
  f.Button("Buy", {600, 980}, {200, 100}, &popup->transform());
  // The popup fills the canvas, so its local positions equal canvas positions. Close spans 440 to
  // 640 by 910 to 1010 and Buy 500 to 700 by 930 to 1030, an overlap of 140 by 80.
  EXPECT_TRUE(Has(f.Check(), Kind::WidgetsOverlap, "Popup/Close", "Popup/Buy"));
}

}  // namespace
