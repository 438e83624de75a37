/*
 * Builds the gameplay HUD and the level loop's screens from the JSON layout and connects them to
 * the game manager. BuildGamePlayHud first creates the shared widgets and stores them in the
 * manager; the Build helpers then read them back from there, decorate them and fill in the fields
 * of GamePlayUIPanel. BuildLevelLoopScreens adds the map popup, the bonus intro and the bonus end
 * panel, and finishes by installing the manager's hooks through WireGamePlayHud. It finds the HUD
 * through the manager's gameplay panel, so the HUD has to be built before it. Clicks and hooks go
 * through handles and do nothing, or give a fallback value, once their panel is gone.
 */
#include "game/world/HudRig.h"

#include <string>

#include "engine/core/JsonField.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/harvester/GrassCutter.h"
#include "game/ui/hud/BonusLevelEndPanel.h"
#include "game/ui/hud/BonusLevelIntroPanel.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/hud/LevelMapPath.h"
#include "game/ui/hud/MapPopupUIPanel.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitDress.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitPopup.h"
#include "game/ui/kit/KitStyle.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace ui_build;

SpriteLook LookOf(const JsonField& f) { return {f["sprite"].AsString(), f["color"].AsVec4()}; }

// Position and angles are read directly from the entry; only the field of view may be left out,
// and then keeps the default of CameraSetupData.
CameraSetupData ViewOf(const JsonField& f) {
  CameraSetupData view;
  view.position = f["position"].AsVec3();
  view.eulerAngles = f["euler"].AsVec3();
  view.FOV = f.Float("fieldOfView", view.FOV);
  return view;
}

// A widget with a label filling it, in the entry's "fontSize".
engine::Text* LabelledWidget(engine::World& world, const JsonField& layout, const std::string& name,
                             GameObject& parent, const std::string& text) {
  // Returns the text, not the widget around it. Callers that need the widget, to hide it or make
  // it a button, go up through the text's parent, so the label has to remain a direct child of the
  // widget.
  RectTransform* rt = Widget(world, layout, name, parent);
  return Label(world, rt->gameObject(), text, layout[name].Int("fontSize", 44));
}

// A round, square-sided image at a point of its parent. Both anchors share that point, so the size
// delta is the size itself and does not follow the parent. The kit's own Icon draws a named glyph
// instead, which is why calls to that one are qualified.
RectTransform* Icon(engine::World& world, GameObject& parent, const char* name, Vec2 anchor,
                    float size, const Vec4& color) {
  RectTransform* rt = Node(world, name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(Vec2(size));
  Paint(*rt, color, "circle");
  return rt;
}

// Subscribes a panel method to a button. The handle is resolved at the click, so a click after the
// panel is gone does nothing.
template <class Panel>
void OnClick(engine::Button& button, Panel& panel, void (Panel::*fn)()) {
  engine::Handle<Panel> h = panel.template handleAs<Panel>();
  button.onClick.Subscribe(&panel, [h, fn] {
    if (Panel* p = h.get()) (p->*fn)();
  });
}

// The anchor alone decides where the button sits: the offset is reset to zero after the anchors
// are set. From the look entry only the size is used.
template <class Panel>
engine::Button* AddButton(engine::World& world, GameObject& parent, const JsonField& look,
                          const std::string& name, const std::string& text, Vec2 anchor,
                          Panel& panel, void (Panel::*fn)()) {
  kit::KitButton b =
      kit::MakeButton(world, parent, name, {text, "", "primary", Vec2Of(look["size"])});
  b.rect->SetAnchors(anchor, anchor);
  b.rect->SetAnchoredPosition(Vec2(0.0f));
  OnClick(*b.button, panel, fn);
  return b.button;
}

void BuildCounters(engine::World& world, const JsonField& f, GameObject& panel,
                   GamePlayUIPanel& hud) {
  hud.coinsBar = LabelledWidget(world, f, "coinsBar", panel, "0");
  hud.gemsBar = LabelledWidget(world, f, "gemsBar", panel, "0");
  // HUD plates with the currency's badge at their left end; the value
  // keeps clear of the badge.
  for (engine::Text* value : {hud.coinsBar.get(), hud.gemsBar.get()}) {
    // The value is the label inside the plate, so the plate to dress is its parent.
    auto& plate = RectTransform::Require(value->transform().parent()->gameObject());
    kit::DressPlate(plate, kit::PanelLook::Hud());
    bool coins = value == hud.coinsBar.get();
    kit::AddBadge(world, plate, coins ? "coin" : "gem", coins ? "coin" : "gem",
                  coins ? "coinEdge" : "gemEdge");
    auto& text = RectTransform::Require(value->gameObject());
    // The badge takes a square as wide as the plate is high. With a plate 80 high the text becomes
    // 80 narrower and its centre moves 40 to the right, so its left edge moves in by 80 while its
    // right edge stays put.
    float badge = plate.sizeDelta().y;
    text.SetSizeDelta(Vec2(-badge, 0.0f));
    text.SetAnchoredPosition(Vec2(badge * 0.5f, 0.0f));
  }
  // Only the text object is switched off below, not the widget around it, so showing it again
  // means activating the object that hud.floatingCoinText is on.
  engine::Text* coinText = LabelledWidget(world, f, "floatingCoinText", panel, "");
  coinText->SetColor(f["coinIcon"]["color"].AsVec4());
  hud.floatingCoinText = coinText;
  coinText->gameObject().SetActive(false);
}

// Decorates the bar that BuildGamePlayHud has already stored in gm.capacityBar; it is dereferenced
// without a check, so that step must come first.
void BuildStorageBar(engine::World& world, const JsonField& f, GameManager& gm,
                     GamePlayUIPanel& hud) {
  RectTransform* bar = gm.capacityBar.get();
  hud.capacityBase = bar;
  hud.capacityProgress = AddBarFill(world, *bar, f["capacityFill"].AsVec4());
  kit::DressPlate(*bar, {"barTrack", "barTrack", "panelEdge", -1.0f, false});
  kit::AddBadge(world, *bar, "storage", "paper", "panelEdge");
  hud.capacityText = Label(world, bar->gameObject(), "", 40);
  // Shares the bar with the capacity text and starts hidden. Nothing here hides the capacity text
  // when this one is shown; that is left to whoever activates it.
  engine::Text* full = Label(world, bar->gameObject(), "FULL", 48);
  full->gameObject().SetActive(false);
  hud.fullText = full;
}

// Like the storage bar, this works on a widget already stored in the manager, here gm.masteryBar.
// The star looks must be loaded before the loop below, which paints the stars in the disabled
// colour.
void BuildMasteryBar(engine::World& world, const JsonField& f, GameManager& gm,
                     GamePlayUIPanel& hud) {
  RectTransform* bar = gm.masteryBar.get();
  hud.masteryBar = bar;
  kit::DressPlate(*bar, {"barTrack", "barTrack", "panelEdge", -1.0f, false});
  hud.masteryProgress = AddBarFill(world, *bar, f["masteryFill"].AsVec4());
  hud.enabledStar = LookOf(f["enabledStar"]);
  hud.disabledStar = LookOf(f["disabledStar"]);
  float size = f["starSize"].AsFloat();
  // One row per star: where it sits on the bar, which HUD handles receive the star and its reward
  // icon, and the reward's colour. The pointers lead into hud and are used only inside this
  // function. The first star brings a level icon, the second coins, the third gems.
  struct Star {
    const char* name;
    float at;
    engine::Handle<engine::Image>* star;
    engine::Handle<GameObject>* icon;
    Vec4 iconColor;
  } stars[] = {
      {"FirstStar", GamePlayUIPanel::kFirstStarFill, &hud.firstStar, &hud.levelIcon,
       f["levelIcon"]["color"].AsVec4()},
      {"SecondStar", GamePlayUIPanel::kSecondStarFill, &hud.secondStar, &hud.coinIcon,
       f["coinIcon"]["color"].AsVec4()},
      {"ThirdStar", GamePlayUIPanel::kThirdStarFill, &hud.thirdStar, &hud.gemIcon,
       f["gemIcon"]["color"].AsVec4()},
  };
  for (const Star& s : stars) {
    // The star's fill threshold doubles as its horizontal anchor, so it stands where the fill
    // reaches it: a threshold of 0.5 puts it halfway along the bar. Changing the constant
    // therefore moves the star as well.
    RectTransform* star =
        Icon(world, bar->gameObject(), s.name, Vec2(s.at, 0.5f), size, hud.disabledStar.color);
    *s.star = star->gameObject().GetComponent<engine::Image>();
    // The disc turns gold when reached; the star on it shows either way.
    RectTransform* glyph = kit::Fill(world, star->gameObject(), "StarIcon", size * 0.14f);
    kit::Icon(world, glyph->gameObject(), "star", kit::KitStyle::Get().Color("paper"), 3.0f,
              kit::KitStyle::Get().Color("panelEdge"));
    // The reward the star brings, shown under it (clear of the counters
    // above the bar) until it is reached.
    RectTransform* icon =
        Icon(world, star->gameObject(), "Reward", Vec2(0.5f, 0.0f), size * 0.5f, s.iconColor);
    // Anchored to the bottom edge of the star and pushed down. With a star of 100 the reward is 50
    // wide and its centre lies 30 below that edge, which leaves a gap of 5 between the two.
    icon->SetAnchoredPosition(Vec2(0.0f, -size * 0.3f));
    *s.icon = &icon->gameObject();
  }
}

// Makes the extra sell widget a button with two lines of text, a video badge and a timer panel.
// The widget comes from gm.extraSell and must exist already.
void BuildExtraSell(engine::World& world, const JsonField& f, GameManager& gm,
                    GamePlayUIPanel& hud) {
  RectTransform* sell = gm.extraSell.get();
  hud.extraSell = sell;
  auto* button = sell->gameObject().AddComponent<engine::Button>();
  kit::DressPlate(*sell, {"coin", "star", "coinEdge", -1.0f, false});
  kit::ApplyLooks(*button);
  hud.extraSellButton = button;
  OnClick(*button, hud, &GamePlayUIPanel::ExtraSellButton);
  // The two labels split the button at half its height: the value takes the upper half, the time
  // the lower one. Both keep the full width.
  engine::Text* value = Label(world, sell->gameObject(), "", 32);
  value->gameObject().GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f, 0.5f), Vec2(1.0f));
  hud.extraSellValueSet = value;
  engine::Text* time = Label(world, sell->gameObject(), "", 30);
  time->gameObject().GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.5f));
  hud.extraSellTimeText = time;
  // A 64 by 64 badge at the top right corner, shifted 8 inwards on both axes. The radius of 32
  // below is half its side, which makes the box a circle; change the two together.
  RectTransform* rv =
      kit::Place(world, sell->gameObject(), "RvIcon", Vec2(1.0f), Vec2(64.0f), Vec2(-8.0f, -8.0f));
  kit::RoundedBox(*rv, 32.0f, kit::KitStyle::Get().ToneOf("video").bottom,
                  kit::KitStyle::Get().ToneOf("video").top, kit::KitStyle::Get().Color("panelEdge"),
                  4.0f);
  kit::Icon(world, kit::Fill(world, rv->gameObject(), "Glyph", 10.0f)->gameObject(), "video",
            kit::KitStyle::Get().Color("paper"));
  hud.rvIcon = &rv->gameObject();
  // hud.timer is the text and hud.timePanel the widget around it. Hiding the panel hides both, so
  // the text itself stays active and shows again with its panel.
  engine::Text* timer = LabelledWidget(world, f, "timePanel", sell->gameObject(), "");
  hud.timer = timer;
  hud.timePanel = timer->transform().parent()->gameObject().handle();
  hud.timePanel->SetActive(false);
}

// Adds the smaller pieces: the shop's alert and click, the gems tooltip, the factory speech bubble
// and the reward multiplier button. The last three start hidden at their outer widget, so showing
// that one object brings the label back too.
void BuildSmallWidgets(engine::World& world, const JsonField& f, GameObject& panel, GameManager& gm,
                       GamePlayUIPanel& hud) {
  const JsonField texts = f["texts"];
  // The mark and the shop button below are the two manager widgets tested for null here; when one
  // is absent its HUD connection is skipped and the rest is still built.
  if (RectTransform* mark = gm.IAPExclamationMark.get()) hud.iapAlert = &mark->gameObject();
  hud.freeGemsToolTip =
      LabelledWidget(world, f, "freeGemsToolTip", panel, texts["freeGems"].AsString())
          ->transform()
          .parent()
          ->gameObject()
          .GetComponent<RectTransform>();
  hud.freeGemsToolTip->gameObject().SetActive(false);
  if (RectTransform* shop = gm.IAPButton.get()) {
    auto* button = shop->gameObject().GetComponent<engine::Button>();
    // Adds a Button only when the widget has none, so the click is attached to the one that is
    // already there.
    if (!button) button = shop->gameObject().AddComponent<engine::Button>();
    OnClick(*button, hud, &GamePlayUIPanel::IAPButtonClicked);
  }
  engine::Text* info = LabelledWidget(world, f, "factorySpeechBubble", panel, "");
  // Near black instead of the label's own colour; the tutorial bubbles use the same value.
  info->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  hud.factoryInfoText = info;
  hud.factorySpeechBubble = info->transform().parent()->gameObject().GetComponent<RectTransform>();
  hud.factorySpeechBubble->gameObject().SetActive(false);
  engine::Text* multiplier =
      LabelledWidget(world, f, "rewardMultiplierBtn", panel, texts["rewardMultiplier"].AsString());
  // The click belongs to the whole widget and not just to its text, so the Button goes on the
  // label's parent.
  GameObject& multiplierGo = multiplier->transform().parent()->gameObject();
  hud.rewardMultiplierBtn = multiplierGo.GetComponent<RectTransform>();
  OnClick(*multiplierGo.AddComponent<engine::Button>(), hud,
          &GamePlayUIPanel::ShowReawardMultiplierPopup);
  multiplierGo.SetActive(false);
  // Copied from the manager, so the arrow has to be created before this runs; otherwise the HUD
  // would keep an empty reference.
  hud.FTUEArrow = gm.FTUEArrow;
}

// Builds the bonus level's progress widget and its countdown bar, both hidden at the start. They
// are separate children of the panel, so showing one does not show the other.
void BuildBonusWidgets(engine::World& world, const JsonField& f, GameObject& panel,
                       GamePlayUIPanel& hud) {
  RectTransform* bonus = Widget(world, f, "bonusLevelUI", panel);
  hud.bonusLevelUI = &bonus->gameObject();
  hud.bonusMasteryProgress = AddBarFill(world, *bonus, f["bonusFill"].AsVec4());
  hud.bonusMasteryText =
      Label(world, bonus->gameObject(), "", f["bonusLevelUI"].Int("fontSize", 44));
  bonus->gameObject().SetActive(false);
  // Both looks are stored for the HUD to use later. The orange one has to be loaded before the
  // timer bar below, which takes its starting colour from it.
  hud.orangeTimerFill = LookOf(f["orangeTimerFill"]);
  hud.redTimerFill = LookOf(f["redTimerFill"]);
  RectTransform* timer = Widget(world, f, "timerBase", panel);
  hud.timerBase = &timer->gameObject();
  hud.timerBarFG = AddBarFill(world, *timer, hud.orangeTimerFill.color);
  hud.timerText = Label(world, timer->gameObject(), "", f["timerBase"].Int("fontSize", 44));
  timer->gameObject().SetActive(false);
}

// A tutorial: a circle around what it explains and a speech bubble.
GameObject* BuildTutorial(engine::World& world, const JsonField& f, GameObject& panel,
                          const char* name, const char* circle, const std::string& text,
                          engine::Handle<RectTransform>& circleOut,
                          engine::Handle<RectTransform>& bubbleOut) {
  // Circle and bubble hang under one stretched root, so switching the root on or off handles the
  // whole tutorial. The root is returned for that, while the two inner parts go out through the
  // reference parameters. The bubble's layout entry is the same for each tutorial; the circle's
  // entry is chosen by the caller.
  RectTransform* root = Stretched(world, name, panel);
  circleOut = Widget(world, f, circle, root->gameObject());
  engine::Text* label = LabelledWidget(world, f, "tutorialBubble", root->gameObject(), text);
  label->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  bubbleOut = label->transform().parent()->gameObject().GetComponent<RectTransform>();
  root->gameObject().SetActive(false);
  return &root->gameObject();
}

// Builds the two tutorials and the popup, and loads what the HUD needs for level icons and camera
// views.
void BuildGuides(engine::World& world, const JsonField& f, GameObject& panel,
                 GamePlayUIPanel& hud) {
  const JsonField texts = f["texts"];
  hud.capacityBarTutorial = BuildTutorial(world, f, panel, "CapacityBarTutorial", "tutorialCircle",
                                          texts["capacityTutorial"].AsString(), hud.circleImage,
                                          hud.speechBubbleCapacity);
  hud.workerTutorial = BuildTutorial(world, f, panel, "WorkerTutorial", "workerCircle",
                                     texts["workerTutorial"].AsString(), hud.workerCircleImage,
                                     hud.speechBubbleWorker);
  engine::Text* popupText = LabelledWidget(world, f, "popup", panel, texts["popup"].AsString());
  GameObject& popup = popupText->transform().parent()->gameObject();
  auto* group = popup.AddComponent<engine::CanvasGroup>();
  // The popup is hidden twice over: it is transparent and inactive. Showing it takes both
  // activating the object and raising the alpha. Because it does not block raycasts, taps go
  // through to what lies behind it.
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  hud.popup = group;
  popup.SetActive(false);
  // Reads the same "levelIcon" entry whose colour the first star's reward uses, so a change there
  // affects both.
  hud.levelIconTemplate = LookOf(f["levelIcon"]);
  hud.levelIconSize = Vec2Of(f["levelIcon"]["size"]);
  // An empty stretched layer that serves as the parent for the next level icons.
  hud.parentForNextLevelIcon = Stretched(world, "NextLevelIcons", panel);
  hud.mapCameraData = ViewOf(f["mapCamera"]);
  hud.workerCameraData = ViewOf(f["workerCamera"]);
  engine::Handle<GamePlayUIPanel> h = hud.handleAs<GamePlayUIPanel>();
  // Only the worker view reports its arrival; the map view gets no callback here. The callback is
  // stored inside the HUD's own data, so it holds a handle rather than a bare pointer to the HUD.
  hud.workerCameraData.onPositionCompleteEvent.push_back([h] {
    if (GamePlayUIPanel* p = h.get()) p->OnCameraZoomedOnworker();
  });
}

// A screen of the level loop: a centred panel with its title.
RectTransform* LoopScreen(engine::World& world, const JsonField& look, const std::string& name,
                          const std::string& title, GameObject& parent) {
  // The panel is centred on its parent, and its title takes the band from 72% to 95% of the
  // height. In a panel 500 high that is 360 to 475 from the bottom, above the area BodyText uses.
  RectTransform* rt = kit::MakePanel(world, parent, name, Vec2(0.5f), Vec2Of(look["size"]));
  RectTransform* header =
      kit::Node(world, rt->gameObject(), "Title", Vec2(0.0f, 0.72f), Vec2(1.0f, 0.95f));
  kit::Label(world, header->gameObject(), title, kit::TextRole::Title,
             kit::KitStyle::Get().Color("ink"));
  return rt;
}

// Fills the band from 40% to 70% of the screen's height, between the title, which starts at 72%,
// and the buttons, which callers anchor at 20%. The text starts empty and the label is returned so
// the caller can set or keep it.
engine::Text* BodyText(engine::World& world, const JsonField& look, GameObject& screen) {
  RectTransform* area = kit::Node(world, screen, "Body", Vec2(0.06f, 0.4f), Vec2(0.94f, 0.7f));
  return kit::Label(world, area->gameObject(), "", kit::TextRole::Body,
                    kit::KitStyle::Get().Color("ink"));
}

// The component sits on a stretched root and the visible popup is a child of it. The manager gets
// the root, the component gets the popup as nextLevelPopup, so the two can be switched separately.
// The root starts inactive.
MapPopupUIPanel* BuildMapPopup(engine::World& world, const JsonField& f, GameObject& canvas,
                               GameManager& gm) {
  RectTransform* root = Node(world, "MapPopupUIPanel", canvas);
  root->Stretch();
  auto* map = root->gameObject().AddComponent<MapPopupUIPanel>();
  kit::KitPopup popup = kit::MakePopup(world, root->gameObject(), "NextLevelPopup", "Level Map",
                                       Vec2Of(f["mapPopup"]["size"]));
  map->nextLevelPopup = &popup.root->gameObject();
  GameObject& body = popup.body->gameObject();
  // The trail over most of the body; what it leads to and the way on below.
  RectTransform* trail = kit::Node(world, body, "Trail", Vec2(0.0f, 0.34f), Vec2(1.0f));
  map->path = BuildLevelMapPath(world, trail->gameObject());
  RectTransform* line =
      kit::Node(world, body, "NextLevelText", Vec2(0.0f, 0.2f), Vec2(1.0f, 0.32f));
  map->NextLevel = kit::Label(world, line->gameObject(), "", kit::TextRole::Heading,
                              kit::KitStyle::Get().Color("ink"));
  kit::KitButton next = kit::MakeButton(world, body, "NextButton", {"Next", "next", "primary"});
  next.rect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  // Measured from the bottom edge, so the button does not move with the body's height. With a
  // buttonHeight of 100 it is raised by 75.
  next.rect->SetAnchoredPosition(Vec2(0.0f, kit::KitStyle::Get().buttonHeight * 0.75f));
  OnClick(*next.button, *map, &MapPopupUIPanel::OnNextClicked);
  map->NextButton = next.button;
  // The popup may come without a close button. When it has one, closing counts as a skip and does
  // not run the Next handler.
  if (popup.close.button) OnClick(*popup.close.button, *map, &MapPopupUIPanel::SkipPressed);
  root->gameObject().SetActive(false);
  gm.mapPopupUIPanel = &root->gameObject();
  return map;
}

// Here the component sits on the panel itself, so hiding the panel deactivates the component with
// it. The manager keeps the panel to show it later, and the body text is handed to the component
// because its content is not fixed here.
void BuildBonusIntro(engine::World& world, const JsonField& f, GameObject& canvas,
                     GameManager& gm) {
  RectTransform* rt =
      LoopScreen(world, f["bonusIntro"], "BonusLevelIntroPanel", "Bonus Level", canvas);
  auto* intro = rt->gameObject().AddComponent<BonusLevelIntroPanel>();
  intro->collectText = BodyText(world, f["bonusIntro"], rt->gameObject());
  AddButton(world, rt->gameObject(), f["button"], "GoButton", "Go!", Vec2(0.5f, 0.2f), *intro,
            &BonusLevelIntroPanel::OnGoButtonClicked);
  rt->gameObject().SetActive(false);
  gm.bonusLevelIntroPanel = &rt->gameObject();
}

// Unlike the intro, the component sits on a root that stays active, and only the panel inside
// starts hidden. The component is returned, not stored in the manager, because WireGamePlayHud
// needs it to ask whether the panel is showing.
BonusLevelEndPanel* BuildBonusEnd(engine::World& world, const JsonField& f, GameObject& canvas) {
  RectTransform* root = Node(world, "BonusLevelEndPanel", canvas);
  root->Stretch();
  auto* end = root->gameObject().AddComponent<BonusLevelEndPanel>();
  RectTransform* content =
      LoopScreen(world, f["bonusEnd"], "Panel", "Time's up!", root->gameObject());
  BodyText(world, f["bonusEnd"], content->gameObject())->SetText("Go on, or keep harvesting");
  // The two buttons stand at 28% and 72% of the width, evenly around the centre. In a panel 1000
  // wide their centres are at 280 and 720, so they stay apart as long as a button is narrower than
  // 440.
  AddButton(world, content->gameObject(), f["button"], "NextLevelButton", "Next Level",
            Vec2(0.28f, 0.2f), *end, &BonusLevelEndPanel::OnNextLevelButtonClicked);
  AddButton(world, content->gameObject(), f["button"], "KeepGoingButton", "Keep Going",
            Vec2(0.72f, 0.2f), *end, &BonusLevelEndPanel::OnClearLevelClicked);
  content->gameObject().SetActive(false);
  return end;
}

}  // namespace

// Creates the widgets the manager shares with the HUD, then lets the helpers finish them. Several
// helpers dereference these manager fields without a check, so the widgets have to be stored
// before the calls at the end.
GamePlayUIPanel* BuildGamePlayHud(engine::World& world, const JsonField& layout, GameObject& panel,
                                  GameManager& gm) {
  const JsonField hudLayout = layout["hud"];
  const JsonField f = layout["gameplayHud"];
  // The sell, shop and vibration buttons go under this one layer and the bars stay directly on the
  // panel, so switching the layer off removes those buttons and leaves the bars visible.
  RectTransform* interactable = Stretched(world, "InteractableUiElementsCanvas", panel);
  GameObject& buttons = interactable->gameObject();
  gm.interactableUiElementsCanvas = &buttons;
  auto* hud = panel.AddComponent<GamePlayUIPanel>();
  gm.capacityBar = Widget(world, hudLayout, "capacityBar", panel);
  gm.masteryBar = Widget(world, hudLayout, "masteryBar", panel);
  gm.extraSell = Widget(world, hudLayout, "extraSell", buttons);
  gm.IAPButton = Widget(world, hudLayout, "IAPButton", buttons);
  // A child of the shop button, so it moves and hides with it. It starts inactive until something
  // raises the alert.
  gm.IAPExclamationMark =
      Widget(world, hudLayout, "IAPExclamationMark", gm.IAPButton->gameObject());
  Label(world, gm.IAPExclamationMark->gameObject(), "!", 34);
  gm.IAPExclamationMark->gameObject().SetActive(false);
  gm.vibrationButton = Widget(world, hudLayout, "vibrationButton", buttons);
  gm.vibrationButton->gameObject().AddComponent<engine::Button>();
  kit::DressButton(world, *gm.vibrationButton, "vibration", "secondary");
  kit::DressButton(world, *gm.IAPButton, "shop", "primary");
  kit::DressPlate(*gm.IAPExclamationMark, {"alert", "alert", "panelEdge", -1.0f, false});
  gm.FTUEArrow = Widget(world, hudLayout, "FTUEArrow", panel);
  gm.FTUEArrow->gameObject().SetActive(false);
  gm.upgradeAvailableBadge = Widget(world, hudLayout, "upgradeAvailableBadge", panel);
  kit::DressPlate(*gm.upgradeAvailableBadge, {"alert", "alert", "panelEdge", -1.0f, false});
  kit::Icon(world,
            kit::Fill(world, gm.upgradeAvailableBadge->gameObject(), "Glyph", 14.0f)->gameObject(),
            "upgrade", kit::KitStyle::Get().Color("paper"));
  gm.upgradeAvailableBadge->gameObject().SetActive(false);

  // The helpers add their widgets to the same HUD component. Those given gm rely on the widgets
  // stored above.
  BuildCounters(world, f, panel, *hud);
  BuildStorageBar(world, f, gm, *hud);
  BuildMasteryBar(world, f, gm, *hud);
  BuildExtraSell(world, f, gm, *hud);
  BuildSmallWidgets(world, f, panel, gm, *hud);
  BuildBonusWidgets(world, f, panel, *hud);
  BuildGuides(world, f, panel, *hud);
  return hud;
}

// Call it after BuildGamePlayHud. If the manager's gameplay panel has no HUD yet, the screens are
// still built but only the map hook gets connected.
void BuildLevelLoopScreens(engine::World& world, const JsonField& layout, GameObject& canvas,
                           GameManager& gm) {
  const JsonField f = layout["levelScreens"];
  MapPopupUIPanel* map = BuildMapPopup(world, f, canvas, gm);
  BuildBonusIntro(world, f, canvas, gm);
  BonusLevelEndPanel* end = BuildBonusEnd(world, f, canvas);
  WireGamePlayHud(gm, HudOf(gm), map, end);
}

// Gives null both when the manager has no gameplay panel and when the panel carries no HUD
// component, so callers need just one check.
GamePlayUIPanel* HudOf(const GameManager& gm) {
  GameObject* panel = gm.GetGameplayPanel();
  return panel ? panel->GetComponent<GamePlayUIPanel>() : nullptr;
}

// Each of the three panels may be null. The map hook needs no HUD and is set first; without a HUD
// the rest is skipped and the existing HUD hooks are left unchanged.
void WireGamePlayHud(GameManager& gm, GamePlayUIPanel* hud, MapPopupUIPanel* map,
                     BonusLevelEndPanel* end) {
  if (map) {
    engine::Handle<MapPopupUIPanel> m = map->handleAs<MapPopupUIPanel>();
    gm.hooks.screens.decideMapNextLevelButton = [m] {
      if (MapPopupUIPanel* p = m.get()) p->DecideShowingButton();
    };
  }
  if (!hud) return;
  engine::Handle<GamePlayUIPanel> h = hud->handleAs<GamePlayUIPanel>();
  GameManagerHooks::Hud& calls = gm.hooks.hud;
  calls.shrinkFloatingCoinText = [h] {
    if (h) h->ScaleDownFloatingCoinText();
  };
  calls.showFactorySpeechBubble = [h](const std::string& info) {
    if (h) h->ToggleFactoriesInfo(true, info);
  };
  calls.hideFactorySpeechBubble = [h] {
    if (h) h->ToggleFactoriesInfo(false, std::string());
  };
  calls.showRewardMultiplierButton = [h] {
    if (h) h->ToggleRewardMultiplierButton(true);
  };
  calls.hideRewardMultiplierButton = [h] {
    if (h) h->ToggleRewardMultiplierButton(false);
  };
  // The bonus element is checked apart from the HUD, since the HUD can be alive while that object
  // is missing.
  calls.setBonusLevelElementActive = [h](bool on) {
    if (h && h->GetBonusMasteryUI()) h->GetBonusMasteryUI()->SetActive(on);
  };
  // The queries must return something even when the HUD is gone: empty bars and the origin as the
  // coin position. The remaining bonus time falls back to 1 instead of 0, so a missing HUD does
  // not look like a timer that has run out.
  calls.capacityBarFillAmount = [h] { return h ? h->GetCapacityBarFillAmount() : 0.0f; };
  calls.masteryBarFillAmount = [h] { return h ? h->GetMasteryFillAmount() : 0.0f; };
  calls.coinPanelPosition = [h] { return h ? h->GetCoinPanelPsotion() : engine::Vec3(0.0f); };
  calls.bonusTimeRemaining = [h] {
    return h ? static_cast<float>(h->remainingTimeInBonusLevel) : 1.0f;
  };
  // Lets the HUD ask whether the bonus end panel is up. Once that panel is gone the answer is
  // false, and without one the HUD's own setting stays as it was.
  if (end) {
    engine::Handle<BonusLevelEndPanel> e = end->handleAs<BonusLevelEndPanel>();
    hud->controlHeldElsewhere = [e] { return e && e->IsShowing(); };
  }
}

// Needs the HUD to be built already; when there is none, the cutter's tutorial hook is left
// untouched and this has to be called again later to connect it.
void ConnectCutterToHud(GrassCutter& cutter, GameManager& gm) {
  GamePlayUIPanel* hud = HudOf(gm);
  if (!hud) return;
  engine::Handle<GamePlayUIPanel> h = hud->handleAs<GamePlayUIPanel>();
  cutter.hooks.hud.showWorkerTutorial = [h] {
    if (h) h->ShowWorkerFTUE();
  };
}

}  // namespace game
