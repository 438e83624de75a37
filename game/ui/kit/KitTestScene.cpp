/*
 * Lays out a scene that shows the kit's widgets at fixed places and registers it with the world.
 * Build makes the canvas, the background and the safe area, then passes the safe area's node to
 * the Add functions, which pin each group from the top or stand it in the lower part. Positions
 * that KitTestLayout holds are taken from there, so a check that reads the same struct knows where
 * to look. The looks are set while building, except the held button, which HoldFinger presses once
 * the scene updates.
 */
#include "game/ui/kit/KitTestScene.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitBar.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitCounter.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitPopup.h"
#include "game/ui/kit/KitPriceTag.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/kit/KitTabs.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace kit;

// Places `rt` at `p` from a top anchor of its parent: x from the middle (or,
// for `edge` -1 and 1, from the left or right edge), y down from the top.
void Pin(RectTransform& rt, Vec2 p, int edge = 0) {
  // The y is negated because anchored positions grow upwards while `p` counts down. The x keeps
  // its sign at either edge: {90, 240} with edge -1 lies 90 in from the left, while the right edge
  // needs -90 for the same inset.
  Vec2 anchor(edge < 0 ? 0.0f : edge > 0 ? 1.0f : 0.5f, 1.0f);
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(Vec2(p.x, -p.y));
}

// Keeps a finger on the held button, so its pressed look shows.
class HoldFinger : public engine::Component {
 public:
  engine::Handle<RectTransform> target;
  void Update() override {
    // Waits until there is a target, then begins a single touch. Nothing here ends it, and the
    // point is read only once, so the button must not move afterwards.
    if (held_ || !target) return;
    Vec2 p = target->screenRect().center();
    world().system<engine::Input>().BeginTouch(7, p.x, p.y);
    held_ = true;
  }

 private:
  bool held_ = false;
};

void AddTopRow(engine::World& world, GameObject& canvas) {
  KitCounter coins =
      MakeCounter(world, canvas, "Coins", "coin", "coin", "coinEdge", "12.5k", 330.0f, true);
  Pin(*coins.rect, {-160, 90});
  KitCounter gems = MakeCounter(world, canvas, "Gems", "gem", "gem", "gemEdge", "25", 240.0f, true);
  Pin(*gems.rect, {180, 90});
  Pin(*MakeIconButton(world, canvas, "Settings", "settings", "neutral").rect, {90, 90}, -1);
  Pin(*MakeIconButton(world, canvas, "Shop", "shop", "primary").rect, {-90, 90}, 1);
  Pin(*MakeIconButton(world, canvas, "Vibration", "vibration", "secondary").rect, {90, 240}, -1);
  Pin(*MakeIconButton(world, canvas, "Map", "map", "accent").rect, {-90, 240}, 1);
}

void AddBars(engine::World& world, GameObject& canvas) {
  KitBar storage = MakeBar(world, canvas, "Storage", {640, 64}, "primary", "storage");
  Pin(*storage.rect, {0, 240});
  // The fraction and the text are separate values; a change to one needs the same change to the
  // other.
  storage.SetFill(0.65f, "65/100");
  KitBar mastery = MakeBar(world, canvas, "Mastery", {760, 56}, "accent");
  Pin(*mastery.rect, {0, 380});
  mastery.SetFill(0.7f, "");
  const KitStyle& style = KitStyle::Get();
  // Places along the bar as fractions of its width. The fill of 0.7 has passed 0.58 but not 0.8,
  // which is why only the first star is lit below; that choice is fixed by index and does not
  // follow SetFill.
  const float stars[] = {0.58f, 0.8f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    // The last star is centred on the bar's end and pulled back by 30, so it sticks out by 18
    // instead of half its width, 48.
    RectTransform* star =
        Place(world, mastery.rect->gameObject(), "Star" + std::to_string(i), Vec2(stars[i], 0.5f),
              Vec2(96.0f), Vec2(i == 2 ? -30.0f : 0.0f, 0.0f));
    Icon(world, star->gameObject(), "star", style.Color(i == 0 ? "star" : "starOff"),
         style.iconOutline, style.Color("panelEdge"));
  }
}

void AddButtons(engine::World& world, GameObject& canvas, const KitTestLayout& l,
                GameObject& scene) {
  KitButton upgrade =
      MakeButton(world, canvas, "Upgrade", {"Upgrade", "upgrade", "primary", l.buttonSize});
  // Takes x from one layout point and y from the other, as the video button does the other way
  // round, so two stored centres give a two by two block: columns at -220 and 220, rows at 540 and
  // 700. Buttons of 380 x 128 leave gaps of 60 and 32.
  Pin(*upgrade.rect, {l.disabledButton.x, l.heldButton.y});
  KitButton held = MakeButton(world, canvas, "Held", {"Sell", "sell", "accent", l.buttonSize});
  Pin(*held.rect, l.heldButton);
  KitButton next =
      MakeButton(world, canvas, "Disabled", {"Next", "next", "secondary", l.buttonSize});
  Pin(*next.rect, l.disabledButton);
  next.SetEnabled(false);
  KitButton video = MakeButton(world, canvas, "Video", {"Free", "video", "video", l.buttonSize});
  Pin(*video.rect, {l.heldButton.x, l.disabledButton.y});
  // The finger's component sits on the canvas root and only points at the button, which stays an
  // ordinary widget.
  scene.AddComponent<HoldFinger>()->target = held.rect;
  // The one button here with an empty icon name and a zero size, where the others give both.
  KitButton plain = MakeButton(world, canvas, "Plain", {"Collect", "", "secondary", {0, 0}});
  Pin(*plain.rect, {0, 850});
  // 1200 is below the 10000 at which FormatAmount starts to shorten, so this tag reads "1200".
  Pin(*MakePriceTag(world, canvas, "CoinPrice", Currency::Coins, 1200, {220, 80}).rect,
      {-330, 850});
  Pin(*MakePriceTag(world, canvas, "GemPrice", Currency::Gems, 25, {180, 80}).rect, {330, 850});
}

void AddIconGrid(engine::World& world, GameObject& canvas, const KitTestLayout& l) {
  for (size_t i = 0; i < l.icons.size(); ++i) {
    RectTransform* cell =
        Place(world, canvas, "Cell_" + l.icons[i], Vec2(0.5f, 1.0f), Vec2(l.cell));
    // Icon 8 is the first of the second row: 8 % 8 = 0 and 8 / 8 = 1 give (-406, 1106). Eight
    // columns of pitch 116 run from -406 to 406, so the grid is centred, with 8 units between
    // cells of 108.
    Pin(*cell, l.CellCentre(static_cast<int>(i)));
    RoundedBox(*cell, 20.0f, l.plate, l.plate);
    RectTransform* inner = Fill(world, cell->gameObject(), "Inner", 14.0f);
    Icon(world, inner->gameObject(), l.icons[i], l.iconColor);
  }
}

void AddPopup(engine::World& world, GameObject& canvas) {
  // The popup covers whatever node it is given, so this strip keeps its backdrop off the widgets
  // above. On a safe area 1920 high the strip is 652.8 high and begins 1267.2 from the top, below
  // the icon grid, which ends at 1160.
  RectTransform* lower = Node(world, canvas, "LowerPart", Vec2(0.0f), Vec2(1.0f, 0.34f));
  KitPopup popup = MakePopup(world, lower->gameObject(), "ShopPopup", "Factories", {900, 620});
  GameObject& body = popup.body->gameObject();
  KitTabs* tabs = KitTabs::Make(
      world, body, "Tabs",
      {{"Harvester", "harvester"}, {"Workers", "workers"}, {"Factory", "factory"}}, {820, 96});
  // Make centres its row in the parent, so it is moved to the top of the body here: 96 high and
  // centred 52 down, it leaves 4 units above.
  RectTransform* row = tabs->gameObject().GetComponent<RectTransform>();
  row->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  row->SetAnchoredPosition({0, -52});
  // Centred 135 above the body's bottom with a height of 250, the card spans 10 to 260.
  RectTransform* card =
      MakePanel(world, body, "Card", Vec2(0.5f, 0.0f), {820, 250}, {0, 135}, PanelLook::Well());
  const KitStyle& style = KitStyle::Get();
  RectTransform* lock =
      Place(world, card->gameObject(), "Lock", Vec2(0.0f, 0.5f), Vec2(150), Vec2(110, 0));
  Icon(world, lock->gameObject(), "lock", style.Color("muted"));
  // The three parts share the card's 820 units without touching: the lock takes 35 to 185, the
  // text 205 to 508 and the buy button 570 to 800.
  RectTransform* text =
      Node(world, card->gameObject(), "Text", Vec2(0.25f, 0.0f), Vec2(0.62f, 1.0f));
  Label(world, text->gameObject(), "Jam factory", TextRole::Body, style.Color("ink"));
  KitButton buy =
      MakeButton(world, card->gameObject(), "Buy", {"1.2k", "coin", "primary", {230, 110}});
  buy.rect->SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
  buy.rect->SetAnchoredPosition({-135, 0});
  // Recoloured after the button is built, with the same colours and the same 0.6 outline that
  // MakePriceTag gives a coin, so both coins match.
  buy.icon->SetColor(style.Color("coin"));
  buy.icon->SetOutline(style.iconOutline * 0.6f, style.Color("coinEdge"));
}

void Build(engine::World& world) {
  KitTestLayout l;
  GameObject* root = world.CreateObject("KitCanvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(l.reference);
  RectTransform* back = Fill(world, *root, "Background");
  RoundedBox(*back, 0.0f, l.backgroundBottom, l.backgroundTop);
  // The background stays a child of the root and reaches the screen's edges; only what goes under
  // this node keeps to the safe area.
  RectTransform* safe = Fill(world, *root, "SafeArea");
  safe->gameObject().AddComponent<engine::SafeAreaFitter>();
  GameObject& content = safe->gameObject();
  AddTopRow(world, content);
  AddBars(world, content);
  // The root is passed as well, to carry the HoldFinger component.
  AddButtons(world, content, l, *root);
  AddIconGrid(world, content, l);
  AddPopup(world, content);
}

}  // namespace

void RegisterKitTestScene(engine::World& world) {
  // Only hands over the function; the objects are made when Build is run for the scene.
  world.scenes().Register(KitTestLayout::kBuildIndex, KitTestLayout::kName, {&Build});
}

}  // namespace game
