// The factory screens' widgets and their wiring.
#include "game/world/FactoryPanelsRig.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryRewardMultiplierPanel.h"
#include "game/factories/FactoryUnlockPanel.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/factories/OfflineIncomePanel.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/hub/UIManager.h"
#include "game/model/GameLayers.h"
#include "game/offers/AdsManager.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/kit/KitBar.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"
#include "game/world/HudRig.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace ui_build;

// The factory screens' colours, from the UI kit's style.
Vec4 Ink() { return kit::KitStyle::Get().Color("ink"); }
// Fixed colours can be plain constants. Ink is a function because it comes from the kit's style,
// which is then read when a screen is built rather than during program start-up.
const Vec4 kGreen = Vec4(0.15f, 0.44f, 0.13f, 1.0f);
const Vec4 kBlue = Vec4(0.1f, 0.34f, 0.64f, 1.0f);
const Vec4 kGold = Vec4(0.72f, 0.45f, 0.05f, 1.0f);

// Both anchors sit on the same point, so `size` is the widget's real size and `at` is its distance
// from that point. With the anchor at the parent's top centre, (0.5, 1), a negative y moves the
// widget down.
RectTransform* Place(engine::World& world, GameObject& parent, const std::string& name, Vec2 anchor,
                     Vec2 at, Vec2 size) {
  RectTransform* rt = Node(world, name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  return rt;
}

// Because the group fills its parent, widgets inside it use the same anchors and offsets as if
// they sat on the parent directly. It exists so that a whole state of a screen can be shown or
// hidden with one switch.
GameObject* Group(engine::World& world, GameObject& parent, const std::string& name) {
  return &Stretched(world, name, parent)->gameObject();
}

// Leaving `text` empty suits labels whose words the panel fills in later; the default colour is
// looked up anew at each call.
engine::Text* Words(engine::World& world, GameObject& parent, const std::string& name, Vec2 anchor,
                    Vec2 at, Vec2 size, int font, const std::string& text = "",
                    const Vec4& color = Ink()) {
  RectTransform* rt = Place(world, parent, name, anchor, at, size);
  auto* t = rt->gameObject().AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(font);
  t->SetColor(color);
  return t;
}

// A kit button of `tone` with a label and an icon, centred on `at` from the
// parent's `anchor`; `label` (if given) receives the label.
engine::Button* Press(engine::World& world, GameObject& parent, const std::string& name,
                      Vec2 anchor, Vec2 at, Vec2 size, const std::string& tone,
                      const std::string& text, std::function<void()> onClick,
                      engine::Text** label = nullptr, const std::string& icon = "") {
  // The kit builds the button at the requested size; its anchors and position are set afterwards.
  // A caller that passes no `label` pointer gives up its link to the text, which suits buttons
  // whose words never change.
  kit::KitButton b = kit::MakeButton(world, parent, name, kit::ButtonSpec{text, icon, tone, size});
  b.rect->SetAnchors(anchor, anchor);
  b.rect->SetAnchoredPosition(at);
  if (label) *label = b.label;
  b.button->onClick.Subscribe(b.button, std::move(onClick));
  return b.button;
}

// An icon of the kit's icon font (a plain disc when `icon` is empty).
GameObject* Dot(engine::World& world, GameObject& parent, const std::string& name, Vec2 anchor,
                Vec2 at, float size, const Vec4& color, const std::string& icon = "") {
  // The returned object is the holder of the disc or glyph, so switching it off hides either kind.
  RectTransform* rt = Place(world, parent, name, anchor, at, Vec2(size));
  if (icon.empty())
    Paint(*rt, color, "circle");
  else
    kit::Icon(world, rt->gameObject(), icon, color, kit::KitStyle::Get().iconOutline * 0.5f);
  return &rt->gameObject();
}

// Wraps a panel method as a click handler. It captures a handle instead of the raw pointer, so a
// click that arrives after the panel has been destroyed does nothing rather than calling into a
// dead object.
template <class Panel>
std::function<void()> Call(Panel* panel, void (Panel::*method)()) {
  engine::Handle<Panel> h = panel->template handleAs<Panel>();
  return [h, method] {
    if (Panel* p = h.get()) (p->*method)();
  };
}

// Info card: the locked groups at its top, the unlocked state below.
void InfoLockedLook(engine::World& world, GameObject& card, FactoryInfoPanel& p) {
  // The two states are sibling groups laid over the same strip, 230 below the card's top, so one
  // at a time should be active. Inside the second, the free and gem groups also share a place and
  // are alternatives.
  const Vec2 top(0.5f, 1.0f);
  GameObject* locked = Group(world, card, "LockedState");
  p.lockedStateParent = locked;
  p.unlockText = Words(world, *locked, "UnlockText", top, {0.0f, -230.0f}, {900.0f, 90.0f}, 52);
  GameObject* ready = Group(world, card, "CanBeUnlockedState");
  p.canBeUnlockedStateParent = ready;
  GameObject* free = Group(world, *ready, "ReadyToUnlockFree");
  Words(world, *free, "FreeText", top, {-230.0f, -230.0f}, {400.0f, 80.0f}, 56, "FREE", kGreen);
  p.readytoUnlockFreePanel = free;
  GameObject* gems = Group(world, *ready, "ReadyToUnlockGems");
  Dot(world, *gems, "GemIcon", top, {-330.0f, -230.0f}, 80.0f, kit::KitStyle::Get().Color("gem"),
      "gem");
  p.gemsToUnlockText =
      Words(world, *gems, "GemsToUnlockText", top, {-200.0f, -230.0f}, {200.0f, 80.0f}, 56);
  p.readytoUnlockGemsPanel = gems;
  // The button hangs under the state itself, outside the free and gem groups, so it stays in place
  // whichever of them is showing. Both cases reach the same click method, which has to tell them
  // apart.
  p.unlockBtn =
      Press(world, *ready, "UnlockButton", top, {220.0f, -230.0f}, {380.0f, 120.0f}, "primary",
            "Unlock", Call(&p, &FactoryInfoPanel::OnUnlockFactoryClicked), nullptr, "unlock");
}

void InfoStatsLook(engine::World& world, GameObject& state, FactoryInfoPanel& p) {
  // Offsets are measured from the top centre of the state group, which fills the 940 wide card, so
  // x runs from -470 to 470 across it.
  const Vec2 top(0.5f, 1.0f);
  RectTransform* icon = Place(world, state, "Icon", top, {-380.0f, -190.0f}, Vec2(120.0f));
  p.Icon = Paint(*icon, kit::KitStyle::Get().Color("coin"), "circle");
  kit::Icon(world, icon->gameObject(), "factory", Ink());
  p.levelText = Words(world, state, "LevelText", top, {-120.0f, -160.0f}, {360.0f, 60.0f}, 46);
  p.coinsPerSecondText =
      Words(world, state, "CoinsPerMinuteText", top, {-120.0f, -225.0f}, {360.0f, 60.0f}, 42);
  // Each row describes one stat and points at the two panel fields that should receive its
  // widgets. The loop writes through those pointers, so adding a stat takes one more row plus a
  // free x position, with no new code below.
  struct Stat {
    const char* name;
    float x;
    Vec4 color;
    engine::Handle<GameObject>* icon;
    engine::Handle<engine::Text>* text;
    const char* glyph;
  } stats[] = {{"Capacity", 150.0f, kBlue, &p.capacityIcon, &p.capacityText, "storage"},
               {"TimePerUnit", 270.0f, kGreen, &p.timePerUnitIcon, &p.timePerUnitText, "timer"},
               {"PricePerUnit", 380.0f, kGold, &p.pricePerUnitIcon, &p.pricePerUnitText, "coin"}};
  // Object names are built from the row's name, so "Capacity" yields "CapacityIcon" and
  // "CapacityText".
  for (const Stat& s : stats) {
    *s.icon = Dot(world, state, std::string(s.name) + "Icon", top, {s.x, -160.0f}, 64.0f, s.color,
                  s.glyph);
    *s.text =
        Words(world, state, std::string(s.name) + "Text", top, {s.x, -225.0f}, {140.0f, 56.0f}, 40);
  }
}

void InfoStockLook(engine::World& world, GameObject& state, FactoryInfoPanel& p) {
  const Vec2 top(0.5f, 1.0f);
  // Count, bar, crate icon and sell button share one line, 330 below the top. Their x positions
  // are fixed, so widening one means moving its neighbours.
  p.unitsCreatedText =
      Words(world, state, "UnitsCreatedText", top, {-360.0f, -330.0f}, {200.0f, 64.0f}, 48);
  // The bar comes from the kit with its size already set and is then moved to the top anchor like
  // the other widgets. The panel keeps just the fill, the part that shows progress.
  kit::KitBar bar = kit::MakeBar(world, state, "ProgressBar", {360.0f, 52.0f}, "primary");
  bar.rect->SetAnchors(top, top);
  bar.rect->SetAnchoredPosition({-60.0f, -330.0f});
  p.progressBar = bar.fill;
  p.enabledCrateIcon =
      Dot(world, state, "CrateIcon", top, {170.0f, -330.0f}, 64.0f, kGold, "check");
  // Hidden here because the crate icon is not among the states BuildInfoPanel switches off at the
  // end.
  p.enabledCrateIcon->SetActive(false);
  p.sellBtn = Press(world, state, "SellButton", top, {320.0f, -330.0f}, {230.0f, 110.0f}, "accent",
                    "Sell", Call(&p, &FactoryInfoPanel::OnSellButtonClicked), nullptr, "sell");
}

void InfoUpgradeLook(engine::World& world, GameObject& state, FactoryInfoPanel& p) {
  const Vec2 top(0.5f, 1.0f);
  // The first line under the stock row holds the level numbers and the three changes; the line
  // below it names the upgrade. They start out blank or in the kit's ink and are coloured to match
  // the stats they belong to.
  p.currLevelNumText =
      Words(world, state, "CurrLevelNumText", top, {-360.0f, -440.0f}, {180.0f, 56.0f}, 40);
  p.nextLevelNumText = Words(world, state, "NextLevelNumText", top, {-180.0f, -440.0f},
                             {180.0f, 56.0f}, 40, "", kGreen);
  p.capacityIncrementText = Words(world, state, "CapacityIncrementText", top, {20.0f, -440.0f},
                                  {160.0f, 56.0f}, 38, "", kBlue);
  p.timePerUnitDecrementText = Words(world, state, "TimePerUnitDecrementText", top,
                                     {200.0f, -440.0f}, {240.0f, 56.0f}, 38, "", kGreen);
  p.pricePerUnitIncrementText = Words(world, state, "PricePerUnitIncrementText", top,
                                      {370.0f, -440.0f}, {120.0f, 56.0f}, 38, "", kGold);
  p.upgradeLevelNumText =
      Words(world, state, "UpgradeLevelNumText", top, {0.0f, -520.0f}, {800.0f, 60.0f}, 44);
  // The paid buttons, the free button and the "MAX LEVEL" text take up the same band, about 600 to
  // 630 below the top. They are alternatives, and BuildInfoPanel leaves the paid group as the one
  // switched on.
  GameObject* paid = Group(world, state, "PaidUpgrade");
  p.paidUpgradePanel = paid;
  // Press hands the label back through a plain pointer, so it goes into a local first and is then
  // stored in the panel's field.
  engine::Text* cost = nullptr;
  p.upgradeBtn =
      Press(world, *paid, "UpgradeButton", top, {-200.0f, -630.0f}, {360.0f, 120.0f}, "secondary",
            "0", Call(&p, &FactoryInfoPanel::OnUpgradeFactoryUsingGemsClicked), &cost, "gem");
  p.upgradeGemsCostText = cost;
  p.upgradeRVBtn =
      Press(world, *paid, "UpgradeVideoButton", top, {200.0f, -630.0f}, {360.0f, 120.0f}, "video",
            "Video", Call(&p, &FactoryInfoPanel::OnUpgradeFactoryUsingRVClicked), nullptr, "video");
  GameObject* free = Group(world, state, "FreeUpgrade");
  p.freeUpgradePanel = free;
  // The free button calls the same method as the gem button, so any change to that method affects
  // both. The button itself is not kept by the panel; its group is what gets shown or hidden.
  Press(world, *free, "FreeUpgradeButton", top, {0.0f, -630.0f}, {420.0f, 120.0f}, "primary",
        "Free", Call(&p, &FactoryInfoPanel::OnUpgradeFactoryUsingGemsClicked), nullptr, "upgrade");
  // The panel stores the text's object rather than the text, as the words are fixed and just its
  // visibility changes.
  p.maxUpgraded = &Words(world, state, "MaxUpgraded", top, {0.0f, -600.0f}, {800.0f, 80.0f}, 52,
                         "MAX LEVEL", kGreen)
                       ->gameObject();
}

// Builds the card in one pass: dock, card, heading, then the locked and unlocked looks. The looks
// fill in the panel's fields, so the switching off of states at the end must stay after them, or
// it would work on empty handles.
FactoryInfoPanel* BuildInfoPanel(engine::World& world, GameManager& gm, GameObject& canvas) {
  RectTransform* screen = Stretched(world, "FactoryInfoPanel", canvas);
  auto* p = screen->gameObject().AddComponent<FactoryInfoPanel>();
  // The card rests above the banner's strip along the bottom.
  RectTransform* dock =
      Place(world, screen->gameObject(), "CardDock", {0.5f, 0.0f}, {0.0f, 150.0f}, {940.0f, 0.0f});
  // The dock is a line of zero height 150 above the screen's bottom, and the card is positioned
  // relative to it. The card's resting place is thus simply (0, 0), and moving the dock shifts it
  // for good.
  RectTransform* card =
      Place(world, dock->gameObject(), "Card", {0.5f, 0.0f}, {0.0f, 0.0f}, {940.0f, 760.0f});
  // With its pivot on the bottom edge the card grows upward from the dock, covering 150 to 910
  // above the bottom of the screen. A centred pivot would drop half of its 760 height, 380, below
  // the dock line.
  card->SetPivot({0.5f, 0.0f});
  kit::PaintPanel(*card);
  p->mainParent = card;
  p->title =
      Words(world, card->gameObject(), "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 80.0f}, 58);
  kit::KitButton close = kit::MakeCloseButton(world, card->gameObject());
  close.button->onClick.Subscribe(close.button, Call(p, &FactoryInfoPanel::OnCloseClicked));
  InfoLockedLook(world, card->gameObject(), *p);
  // Stats, stock and upgrade widgets share this one parent, so a single switch hides the whole
  // unlocked look.
  GameObject* unlocked = Group(world, card->gameObject(), "UnlockedState");
  p->unlockedStateParent = unlocked;
  InfoStatsLook(world, *unlocked, *p);
  InfoStockLook(world, *unlocked, *p);
  InfoUpgradeLook(world, *unlocked, *p);
  p->gameManager = &gm;
  // Built showing one state; the card shows the factory's own when it opens.
  for (engine::Handle<GameObject>* other :
       {&p->lockedStateParent, &p->canBeUnlockedStateParent, &p->freeUpgradePanel, &p->maxUpgraded})
    (*other)->SetActive(false);
  // The whole screen is switched off last, with its inner states already set, so none of it shows
  // until something activates it.
  screen->gameObject().SetActive(false);
  // The game manager's link is how other code reaches the card: WireDeviceServices fetches the
  // panel component from this object to give it the rating system, so the card has to be built
  // before that call.
  gm.factoryInfoPanel = &screen->gameObject();
  return p;
}

// The dimmer and the card are kept as separate fields, so the panel can treat them independently.
// Unlike the collecting screens below, the whole screen object starts switched off, component
// included.
FactoryUnlockPanel* BuildUnlockPanel(engine::World& world, GameManager& gm, GameObject& canvas) {
  RectTransform* screen = Stretched(world, "FactoryUnlockPanel", canvas);
  auto* p = screen->gameObject().AddComponent<FactoryUnlockPanel>();
  RectTransform* back = Stretched(world, "Background", screen->gameObject());
  Paint(*back, kit::KitStyle::Get().Color("backdrop"));
  p->background = &back->gameObject();
  RectTransform* card =
      Place(world, screen->gameObject(), "Panel", Vec2(0.5f), Vec2(0.0f), {900.0f, 760.0f});
  kit::PaintPanel(*card);
  p->panel = card;
  // No icon name is given, so the sparkle is a plain translucent disc.
  p->particles = Dot(world, card->gameObject(), "Sparkle", {0.5f, 1.0f}, {0.0f, -40.0f}, 140.0f,
                     Vec4(1.0f, 0.95f, 0.6f, 0.8f));
  RectTransform* graphic =
      Place(world, card->gameObject(), "Graphic", {0.5f, 0.5f}, {0.0f, 60.0f}, {420.0f, 300.0f});
  // The graphic and the round icon share one centre, 60 above the middle of the card, so they have
  // to be moved together.
  p->factoryUnlockedGraphic = Paint(*graphic, Vec4(0.86f, 0.55f, 0.3f, 1.0f));
  RectTransform* icon =
      Place(world, card->gameObject(), "Icon", {0.5f, 0.5f}, {0.0f, 60.0f}, Vec2(160.0f));
  p->factoryUnlockedIcon = Paint(*icon, kit::KitStyle::Get().Color("coin"), "circle");
  kit::Icon(world, icon->gameObject(), "factory", Ink());
  p->factoryUnlockedText = Words(world, card->gameObject(), "FactoryUnlockedText", {0.5f, 1.0f},
                                 {0.0f, -110.0f}, {820.0f, 90.0f}, 54);
  Press(world, card->gameObject(), "FactoryUnlockOkButton", {0.5f, 0.0f}, {0.0f, 110.0f},
        {420.0f, 130.0f}, "primary", "Show me",
        Call(p, &FactoryUnlockPanel::OnUnlockFactoryClicked), nullptr, "factory");
  // As with the info card, the game manager is given the screen object and not the component.
  p->gameManager = &gm;
  screen->gameObject().SetActive(false);
  gm.factoryUnlockPanel = &screen->gameObject();
  return p;
}

// The card of the two collecting screens: a dimmer, the total, one row per
// factory type, and two buttons.
struct CollectCard {
  // Carries the shared widgets from CollectLook to the builder, which copies them into its own
  // panel's fields. The pointers are plain links to objects living in the world, and the struct
  // itself is thrown away afterwards.
  RectTransform* card = nullptr;
  GameObject* dimmer = nullptr;
  engine::Text* total = nullptr;
  std::vector<FactoryEarningDataHolder> rows;
};

CollectCard CollectLook(engine::World& world, GameObject& screen, const std::string& heading,
                        IdleFactoryManager& factories) {
  CollectCard c;
  // Everything visible goes under "Content" rather than straight onto the screen. Both builders
  // switch off this group at the end, which hides the look while the screen object holding the
  // panel component stays active.
  GameObject* content = Group(world, screen, "Content");
  RectTransform* dim = Stretched(world, "BlackOverlay", *content);
  Paint(*dim, kit::KitStyle::Get().Color("backdrop"));
  c.dimmer = &dim->gameObject();
  c.card = Place(world, *content, "Panel", Vec2(0.5f), Vec2(0.0f), {900.0f, 1100.0f});
  kit::PaintPanel(*c.card);
  Words(world, c.card->gameObject(), "Heading", {0.5f, 1.0f}, {0.0f, -80.0f}, {820.0f, 90.0f}, 58,
        heading);
  c.total = Words(world, c.card->gameObject(), "TotalEarningsText", {0.5f, 1.0f}, {0.0f, -230.0f},
                  {700.0f, 120.0f}, 96, "0", kGold);
  // Rows are 80 high and 95 apart, which leaves a gap of 15. Measured from the card's top, the
  // buttons begin at 925 and the sixth row ends at 875; a seventh would end at 970 and run into
  // them.
  float y = -360.0f;
  // The rows are made once, from the factories registered at this moment, so the group must be
  // filled before the screens are built.
  for (const auto& h : factories.factoryControllers) {
    const FactoryController* f = h.get();
    // A dead handle is skipped before `y` moves, so it leaves no hole in the list.
    if (!f) continue;
    RectTransform* row = Place(world, c.card->gameObject(), f->factoryData.title + " Row",
                               {0.5f, 1.0f}, {0.0f, y}, {780.0f, 80.0f});
    kit::PaintPanel(*row, kit::PanelLook::Well());
    Words(world, row->gameObject(), "Name", {0.0f, 0.5f}, {230.0f, 0.0f}, {440.0f, 70.0f}, 40,
          f->factoryData.title);
    engine::Text* amount = Words(world, row->gameObject(), "Amount", {1.0f, 0.5f}, {-130.0f, 0.0f},
                                 {240.0f, 70.0f}, 42, "", kGold);
    // The factory type is stored with the row and its amount, so the panel can match earnings to a
    // row by type instead of by position.
    c.rows.push_back({f->factoryData.type, &row->gameObject(), amount});
    y -= 95.0f;
  }
  return c;
}

OfflineIncomePanel* BuildOfflineIncome(engine::World& world, GameObject& canvas,
                                       IdleFactoryManager& factories) {
  RectTransform* screen = Stretched(world, "OfflineIncomePanel", canvas);
  auto* p = screen->gameObject().AddComponent<OfflineIncomePanel>();
  // Goes with the look being a child, "Content", of the object that carries the component.
  p->SetChildBasedHierarchy(true);
  CollectCard c = CollectLook(world, screen->gameObject(), "While you were away", factories);
  p->panel = c.card;
  p->blackOverlay = c.dimmer;
  p->totalEarningsText = c.total;
  p->factoriesEarningData = c.rows;
  p->topCoins = Dot(world, c.card->gameObject(), "TopCoins", {0.5f, 1.0f}, {0.0f, 40.0f}, 150.0f,
                    kit::KitStyle::Get().Color("coin"), "coin");
  // Both button labels are kept because the panel rewrites them; "Take" and "0" are starting
  // texts.
  engine::Text* take = nullptr;
  engine::Text* doubled = nullptr;
  p->skipBtn = Press(world, c.card->gameObject(), "OfflineTakeButton", {0.5f, 0.0f},
                     {-200.0f, 110.0f}, {380.0f, 130.0f}, "primary", "Take",
                     Call(p, &OfflineIncomePanel::OnSkipClicked), &take, "coin");
  p->rvBtn = Press(world, c.card->gameObject(), "OfflineDoubleButton", {0.5f, 0.0f},
                   {200.0f, 110.0f}, {380.0f, 130.0f}, "video", "0",
                   Call(p, &OfflineIncomePanel::OnClaimRewardClicked), &doubled, "video");
  p->skipBtnText = take;
  p->rvBtnText = doubled;
  p->factories = &factories;
  // The card's parent is the "Content" group made in CollectLook. Placing another object between
  // the card and that group would make this hide the wrong one, leaving the dimmer on screen.
  c.card->parentRect()->gameObject().SetActive(false);
  return p;
}

// Uses the same card as the offline income screen, with its own heading, icon and click methods,
// so a change in CollectLook shows up on both.
FactoryRewardMultiplierPanel* BuildFactoriesFull(engine::World& world, GameManager& gm,
                                                 GameObject& canvas,
                                                 IdleFactoryManager& factories) {
  RectTransform* screen = Stretched(world, "FactoryRewardMultiplierPanel", canvas);
  auto* p = screen->gameObject().AddComponent<FactoryRewardMultiplierPanel>();
  p->SetChildBasedHierarchy(true);
  CollectCard c = CollectLook(world, screen->gameObject(), "Factories full", factories);
  p->panel = c.card;
  p->blackOverlay = c.dimmer;
  p->totalEarningsText = c.total;
  p->factoriesEarningData = c.rows;
  p->topFactoryIcon = Dot(world, c.card->gameObject(), "TopFactoryIcon", {0.5f, 1.0f},
                          {0.0f, 40.0f}, 150.0f, kit::KitStyle::Get().Color("alert"), "factory");
  p->whiteSmoke = Dot(world, c.card->gameObject(), "WhiteSmoke", {0.5f, 1.0f}, {90.0f, 100.0f},
                      90.0f, Vec4(1.0f, 1.0f, 1.0f, 0.7f));
  // The skip label is fixed, so no pointer to it is requested; the video button's label below is
  // kept for the amount.
  p->skipBtn = Press(world, c.card->gameObject(), "FactoriesFullSkipButton", {0.5f, 0.0f},
                     {-200.0f, 110.0f}, {380.0f, 130.0f}, "neutral", "Skip",
                     Call(p, &FactoryRewardMultiplierPanel::OnSkipClicked));
  engine::Text* doubled = nullptr;
  Press(world, c.card->gameObject(), "FactoriesFullDoubleButton", {0.5f, 0.0f}, {200.0f, 110.0f},
        {380.0f, 130.0f}, "video", "0",
        Call(p, &FactoryRewardMultiplierPanel::OnClaimRewardClicked), &doubled, "video");
  p->rvBtnText = doubled;
  p->factories = &factories;
  // The panel receives a callback instead of a link to the HUD. It holds a handle, so it does
  // nothing once the HUD is gone, and with no HUD at this point the callback is left unset.
  if (GamePlayUIPanel* hud = HudOf(gm))
    p->hideMultiplierButton = [h = hud->handleAs<GamePlayUIPanel>()] {
      if (GamePlayUIPanel* bar = h.get()) bar->ToggleRewardMultiplierButton(false);
    };
  c.card->parentRect()->gameObject().SetActive(false);
  return p;
}

// The screens that switch the gameplay canvas off while they are up need a
// canvas of their own above it.
GameObject* BuildScreensCanvas(engine::World& world, const GameObject& mainCanvas) {
  // Created at the top level and not under the main canvas, because switching that canvas off
  // would take its children with it.
  GameObject* root = world.CreateObject("FactoryScreensCanvas");
  root->SetLayer(UiLayer());
  // Copying the main canvas's reference resolution keeps sizes and offsets at the same scale on
  // both canvases. Without a canvas component to copy from, the new one keeps its default.
  auto* canvas = root->AddComponent<engine::Canvas>();
  if (auto* main = mainCanvas.GetComponent<engine::Canvas>())
    canvas->SetReferenceResolution(main->referenceResolution());
  canvas->SetSortOrder(10);
  return root;
}

}  // namespace

// The info card goes on the gameplay canvas, the other three on the separate one. The factory
// group must already hold its controllers, since the collecting screens make their rows from it.
// Calling this twice would build a second set of screens and point the game manager at the new
// ones.
void BuildFactoryPanels(engine::World& world, GameManager& gm, GameObject& canvas,
                        IdleFactoryManager& factories) {
  BuildInfoPanel(world, gm, canvas);
  GameObject* screens = BuildScreensCanvas(world, canvas);
  BuildUnlockPanel(world, gm, *screens);
  BuildFactoriesFull(world, gm, *screens, factories);
  BuildOfflineIncome(world, *screens, factories);
}

}  // namespace game
