/*
 * Builds the shop card, the secondary selling sheet and the unlock screen from the "offers"
 * settings, and sets up the spawner of the selling point in the field. For each screen a panel
 * component is added first, then widgets are created below it and stored in its fields, then the
 * managers are filled in, and the root object goes to the game manager. Button clicks run back
 * into the panel's own methods through a handle. The managers and the game manager's free gems
 * manager are read once while building, so they have to be in place before this runs.
 */
#include "game/world/OfferRig.h"

#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/offers/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/harvester/SellingPointController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/IAPUiPanel.h"
#include "game/offers/SecondarySellingPanelUI.h"
#include "game/offers/SecondarySellingPointSpawner.h"
#include "game/offers/ShopUnlockPanel.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/hub/UIManager.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui_build;

// The offer screens' look, in one place, until the UI kit restyles them.
struct OfferLook {
  // The colour gemButton also paints the free gems row, the price plates and the "BEST" badge, and
  // gem also lies behind the unlock images, so a change to either shows in several places.
  Vec4 card, button, gemButton, rvButton, text, gem;
  // These sizes apply to titles and to the labels of the selling sheet and the unlock screen; the
  // texts in the shop's rows have fixed sizes of their own.
  int titleSize, textSize;
};

// The values are matched to OfferLook's members by position. The six colours share one type, so
// reordering the members without reordering this list would swap colours with no compile error.
OfferLook LookOf(const JsonField& f) {
  return {f["cardColor"].AsVec4(),     f["buttonColor"].AsVec4(), f["gemButtonColor"].AsVec4(),
          f["rvButtonColor"].AsVec4(), f["textColor"].AsVec4(),   f["gemColor"].AsVec4(),
          f["titleSize"].AsInt(),      f["textSize"].AsInt()};
}

// Places a painted rectangle by fractions of its parent: {0.06, 0.66} to {0.94, 0.84} covers 88%
// of the width and 18% of the height. Fractions above 1 are allowed and let a box stick out over
// the parent's edge, as the badge and the exclamation mark do.
RectTransform* Box(engine::World& world, GameObject& parent, const char* name, Vec2 min, Vec2 max,
                   const Vec4& color, const char* sprite = "rounded") {
  RectTransform* rt = Node(world, name, parent);
  rt->SetAnchors(min, max);
  // With no extra size the rectangle is exactly the span between its anchors, so it follows the
  // parent's size.
  rt->SetSizeDelta(Vec2(0.0f));
  Paint(*rt, color, sprite);
  return rt;
}

// Makes a rectangle a button that calls a method of the panel. The click holds a handle instead of
// the reference, and the null check turns a click into nothing once the panel is gone.
template <class Panel>
engine::Button* Clickable(RectTransform& rt, Panel& panel, void (Panel::*fn)()) {
  auto* button = rt.gameObject().AddComponent<engine::Button>();
  engine::Handle<Panel> h = panel.template handleAs<Panel>();
  button->onClick.Subscribe(&panel, [h, fn] {
    if (Panel* p = h.get()) (p->*fn)();
  });
  // Returned so that the caller can keep the button in a panel field or set it up further, as the
  // shop's close button does.
  return button;
}

// ---- The shop ----

void BuildFreeGems(engine::World& world, const OfferLook& look, GameObject& card,
                   IAPUiPanel& shop) {
  // The whole row is one button. Its right-hand strip, from 0.62 to 1.0, is shared by the "FREE"
  // text and the waiting state, and both are left active here, so what is seen there depends on
  // the shop switching the objects it is given.
  RectTransform* button =
      Box(world, card, "FreeGemsButton", {0.06f, 0.66f}, {0.94f, 0.84f}, look.gemButton);
  shop.freeGemsButton = Clickable(*button, shop, &IAPUiPanel::PurchaseFreeBundleGems);
  GameObject& b = button->gameObject();
  Box(world, b, "Gem", {0.04f, 0.2f}, {0.2f, 0.8f}, look.gem, "circle");
  shop.rewardForFreeGemBundle = TextBetween(world, b, "Reward", {0.22f, 0.0f}, {0.62f, 1.0f}, 56);
  shop.freeTextPanel =
      &TextBetween(world, b, "FreeText", {0.62f, 0.0f}, {1.0f, 1.0f}, 60, "FREE")->gameObject();
  // This holder is not handed to the shop; its two children are, the timer in the upper half and
  // the video plate below, so they can be switched separately.
  RectTransform* waiting = Node(world, "Waiting", b);
  waiting->SetAnchors({0.62f, 0.0f}, {1.0f, 1.0f});
  waiting->SetSizeDelta(Vec2(0.0f));
  engine::Text* timer =
      TextBetween(world, waiting->gameObject(), "TimerPanel", {0.0f, 0.5f}, {1.0f, 1.0f}, 44);
  // The panel is the text's own object. BuildShop relies on this when it fetches the Text
  // component from timerPanel for the free gems manager.
  shop.timerPanel = &timer->gameObject();
  // The plate is a picture with a label and gets no click of its own here; the button component
  // sits on the row around it.
  RectTransform* rv =
      Box(world, waiting->gameObject(), "RvPanel", {0.2f, 0.08f}, {0.8f, 0.48f}, look.rvButton);
  TextBetween(world, rv->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), 36, "Watch");
  shop.rvPanel = &rv->gameObject();
  RectTransform* mark = Box(world, b, "ExclamationMark", {0.94f, 0.7f}, {1.02f, 1.1f},
                            Vec4(0.95f, 0.25f, 0.2f, 1.0f), "circle");
  TextBetween(world, mark->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), 44, "!");
  shop.exlamationMark = &mark->gameObject();
}

// Lays the bundles out in two columns and fills the shop's widget entry for each. The click sits
// on the whole bundle, so the price plate inside it is only a picture.
void BuildCoinBundles(engine::World& world, const OfferLook& look, GameObject& card,
                      IAPUiPanel& shop) {
  // Entry i is the purchase for coinBundles[i], so the order has to match the shop's. The list has
  // four entries, and kCoinBundles must not grow past that without a new one here.
  void (IAPUiPanel::*buys[])() = {
      &IAPUiPanel::PurchaseFirstBundleCoins, &IAPUiPanel::PurchaseSecondBundleCoins,
      &IAPUiPanel::PurchaseThirdBundleCoins, &IAPUiPanel::PurchaseFourthBundleCoins};
  for (int i = 0; i < IAPUiPanel::kCoinBundles; ++i) {
    // The remainder picks the column and the quotient the row: i = 1 gives (0.51, 0.36) and i = 2
    // gives (0.06, 0.08). A box is 0.43 by 0.26, which leaves a gap of 0.02 in both directions.
    float x = 0.06f + 0.45f * static_cast<float>(i % 2);
    float y = 0.36f - 0.28f * static_cast<float>(i / 2);
    std::string name = "CoinBundle" + std::to_string(i + 1);
    RectTransform* rt = Box(world, card, name.c_str(), {x, y}, {x + 0.43f, y + 0.26f}, look.button);
    GameObject& b = rt->gameObject();
    // A reference, so the widgets below are written into the shop's own array and not into a copy.
    IAPUiPanel::CoinBundleWidgets& w = shop.coinBundles[static_cast<size_t>(i)];
    // The third bundle's first child is its badge, shown when affordable.
    if (i == 2)
      TextBetween(
          world,
          Box(world, b, "Badge", {0.55f, 0.82f}, {1.05f, 1.1f}, look.gemButton)->gameObject(),
          "Label", Vec2(0.0f), Vec2(1.0f), 30, "BEST");
    w.group = b.AddComponent<engine::CanvasGroup>();
    w.button = Clickable(*rt, shop, buys[i]);
    // These children come after the badge so that it keeps its place as the third bundle's first
    // child.
    Box(world, b, "Coin", {0.35f, 0.5f}, {0.65f, 0.9f}, Vec4(1.0f, 0.8f, 0.15f, 1.0f), "circle");
    w.reward = TextBetween(world, b, "Reward", {0.0f, 0.28f}, {1.0f, 0.52f}, 44);
    RectTransform* price = Box(world, b, "Price", {0.15f, 0.04f}, {0.85f, 0.26f}, look.gemButton);
    Box(world, price->gameObject(), "Gem", {0.05f, 0.1f}, {0.28f, 0.9f}, look.gem, "circle");
    w.gemPrice = TextBetween(world, price->gameObject(), "Value", {0.3f, 0.0f}, {1.0f, 1.0f}, 40);
  }
}

// Builds the card while it is still active and hides it at the end. The free gems row has to be
// built before the timer is passed on, because that step reads the shop's timerPanel without a
// check.
void BuildShop(engine::World& world, const JsonField& f, const OfferLook& look, GameObject& canvas,
               GameManager& gm, const SceneManagers& m) {
  RectTransform* card = Node(world, "IAPUiPanel", canvas);
  card->SetSizeDelta(Vec2Of(f["shopSize"]));
  Paint(*card, look.card);
  GameObject& c = card->gameObject();
  auto* shop = c.AddComponent<IAPUiPanel>();
  TextBetween(world, c, "Title", {0.0f, 0.88f}, {1.0f, 0.98f}, look.titleSize, "Shop");
  BuildFreeGems(world, look, c, *shop);
  BuildCoinBundles(world, look, c, *shop);
  // The track lies in the margin right of the bundles, which end at 0.94, so the two don't
  // overlap.
  RectTransform* bar = Box(world, c, "Scrollbar", {0.975f, 0.08f}, {0.99f, 0.84f},
                           Vec4(1.0f, 1.0f, 1.0f, 0.15f), "bar");
  auto* scroll = bar->gameObject().AddComponent<engine::Scrollbar>();
  scroll->SetDirection(engine::ScrollbarDirection::BottomToTop);
  RectTransform* handle = Box(world, bar->gameObject(), "Handle", Vec2(0.0f), Vec2(1.0f),
                              Vec4(1.0f, 1.0f, 1.0f, 0.5f), "bar");
  scroll->SetHandle(handle);
  scroll->SetSize(0.6f);
  shop->scrollbar = scroll;
  shop->gemsPositionValue = f["gemsPositionValue"].AsFloat();
  RectTransform* success = Box(world, c, "SuccessPanel", {0.1f, 0.4f}, {0.9f, 0.6f}, look.button);
  shop->successText =
      TextBetween(world, success->gameObject(), "SuccessText", Vec2(0.0f), Vec2(1.0f), 40);
  // Hidden until it is needed, since it covers the height from 0.4 to 0.6, where the upper row of
  // bundles lies.
  success->gameObject().SetActive(false);
  shop->successPanel = &success->gameObject();
  shop->upperPanelParticles = &Box(world, c, "UpperSparkle", {0.4f, 0.86f}, {0.6f, 0.9f},
                                   Vec4(1.0f, 1.0f, 1.0f, 0.3f), "glow")
                                   ->gameObject();
  shop->lowerPanelParticles = &Box(world, c, "LowerSparkle", {0.4f, 0.01f}, {0.6f, 0.05f},
                                   Vec4(1.0f, 1.0f, 1.0f, 0.3f), "glow")
                                   ->gameObject();
  RectTransform* close = Box(world, c, "CloseButton", {0.88f, 0.9f}, {0.98f, 0.98f},
                             Vec4(0.9f, 0.3f, 0.3f, 1.0f), "circle");
  TextBetween(world, close->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), 48, "X");
  // Flagged for back as well, so leaving the shop that way is tied to the same button and its
  // OnCloseButtonClicked.
  Clickable(*close, *shop, &IAPUiPanel::OnCloseButtonClicked)->SetClosesOnBack(true);
  shop->gameManager = &gm;
  shop->iap = m.iap;
  shop->economy = m.economy;
  shop->freeGems = gm.freeGemsInShopManager;
  shop->ui = m.ui;
  shop->ads = m.ads;
  shop->analytics = m.analytics;
  // The free gems manager writes to the same text the shop shows and switches. Without such a
  // manager the step is skipped and the shop is still built.
  if (FreeGemsInShopManager* freeGems = gm.freeGemsInShopManager.get())
    freeGems->timerPanel = shop->timerPanel->GetComponent<engine::Text>();
  c.SetActive(false);
  // The game manager gets the card's object, which is also the one that carries the component, so
  // activating it brings up the whole shop.
  gm.iapUiPanel = &c;
}

// ---- The secondary selling sheet ----

void BuildSecondarySelling(engine::World& world, const JsonField& f, const OfferLook& look,
                           GameObject& canvas, GameManager& gm, const SceneManagers& m) {
  // The component sits on a full-size root that stays active, and only the sheet below it is
  // hidden. The panel can therefore keep working while nothing is shown.
  RectTransform* root = Stretched(world, "SecondarySellingPanelUI", canvas);
  auto* panel = root->gameObject().AddComponent<SecondarySellingPanelUI>();
  RectTransform* sheet = Node(world, "Panel", root->gameObject());
  // Anchor and pivot are both at the bottom centre, so the anchored y is the height of the sheet's
  // lower edge above the canvas's lower edge. Moving the sheet in or out is a change of that one
  // value, starting from kHiddenY.
  sheet->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  sheet->SetPivot({0.5f, 0.0f});
  sheet->SetSizeDelta(Vec2Of(f["sellingSheetSize"]));
  sheet->SetAnchoredPosition({0.0f, SecondarySellingPanelUI::kHiddenY});
  Paint(*sheet, look.card);
  GameObject& s = sheet->gameObject();
  panel->panel = &s;
  panel->icon =
      &Box(world, s, "Icon", {0.42f, 0.62f}, {0.58f, 0.92f}, look.gem, "circle")->gameObject();
  panel->HeadingText =
      TextBetween(world, s, "Heading", {0.0f, 0.45f}, {1.0f, 0.62f}, look.titleSize);
  // Spans 0.3 to 0.7 and so overlaps the video button (up to 0.47) and the gem button (from 0.53).
  // It is an alternative to that pair, and the three are left active here for the panel to choose
  // from.
  RectTransform* normal = Box(world, s, "NormalButton", {0.3f, 0.08f}, {0.7f, 0.38f}, look.button);
  TextBetween(world, normal->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), look.textSize, "Open");
  panel->normalButton = Clickable(*normal, *panel, &SecondarySellingPanelUI::NormalButtonClicked);
  RectTransform* rv = Box(world, s, "RvButton", {0.06f, 0.08f}, {0.47f, 0.38f}, look.rvButton);
  TextBetween(world, rv->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), look.textSize, "Watch");
  panel->rvButton = Clickable(*rv, *panel, &SecondarySellingPanelUI::RVButtonClicked);
  RectTransform* gems = Box(world, s, "GemButton", {0.53f, 0.08f}, {0.94f, 0.38f}, look.gemButton);
  Box(world, gems->gameObject(), "Gem", {0.1f, 0.2f}, {0.3f, 0.8f}, look.gem, "circle");
  panel->gemsRequired =
      TextBetween(world, gems->gameObject(), "Price", {0.3f, 0.0f}, {1.0f, 1.0f}, look.textSize);
  panel->gemButton = Clickable(*gems, *panel, &SecondarySellingPanelUI::GemsButtonClicked);
  s.SetActive(false);
  panel->gameManager = &gm;
  panel->economy = m.economy;
  panel->iap = m.iap;
  panel->ads = m.ads;
  panel->analytics = m.analytics;
  // This is the root and not the sheet: the component is found on it, while the visible part is
  // panel->panel.
  gm.secondarySellingPanelUI = &root->gameObject();
}

// The point in the field: a pad with a post and a sign, and a trigger the
// cutter meets; sold items pile on its anchor.
SecondarySellingPointSpawner::PointFactory PointTemplate(const JsonField& f) {
  // The settings are read and the meshes and materials made once, here. The returned factory holds
  // copies of the values and shared pointers, so the points it makes share their meshes and
  // materials, and it does not need the layout afterwards.
  Vec3 size = f["size"].AsVec3();
  auto pad = engine::MakeBox(Vec3(size.x, 0.1f, size.z));
  auto post = engine::MakeBox(Vec3(0.2f, 2.4f, 0.2f));
  auto sign = engine::MakeBox(Vec3(1.8f, 0.9f, 0.12f));
  auto padLook = std::make_shared<engine::Material>("SecondaryPad", f["padColor"].AsVec4());
  auto signLook = std::make_shared<engine::Material>("SecondarySign", f["signColor"].AsVec4());
  return [=](engine::World& world, engine::Transform* parent) {
    GameObject* point = world.CreateObject("SecondarySellingPoint", parent);
    auto* box = point->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Raised by half its height so that the trigger stands on the ground: a height of 3 puts the
    // centre at 1.5 and the box from 0 to 3.
    box->SetCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    box->SetTrigger(true);
    GameObject* base = world.CreateObject("Pad", &point->transform());
    // Half the pad's thickness of 0.1, so its underside is at 0 and its top at 0.1, the height at
    // which the anchor for the sold items is set below.
    base->transform().SetLocalPosition(Vec3(0.0f, 0.05f, 0.0f));
    base->AddComponent<engine::MeshRenderer>(pad, padLook);
    GameObject* pole = world.CreateObject("Post", &point->transform());
    // The post stands on a corner of the pad, and 1.2 is half its height of 2.4, which puts its
    // foot on the ground.
    pole->transform().SetLocalPosition(Vec3(size.x * 0.5f, 1.2f, size.z * 0.5f));
    pole->AddComponent<engine::MeshRenderer>(post, signLook);
    GameObject* board = world.CreateObject("Sign", &pole->transform());
    // Relative to the post's centre: half the board's width to the side, so one edge meets the
    // post, and 1.0 up, which is 2.2 above the ground. The board then reaches from 1.75 to 2.65.
    board->transform().SetLocalPosition(Vec3(-0.9f, 1.0f, 0.0f));
    board->AddComponent<engine::MeshRenderer>(sign, signLook);
    auto* controller = point->AddComponent<SellingPointController>();
    GameObject* anchor = world.CreateObject("HayStorePos", &point->transform());
    anchor->transform().SetLocalPosition(Vec3(0.0f, 0.1f, 0.0f));
    controller->HayStorePos = anchor;
    return point;
  };
}

// ---- The unlock screen ----

UnlockSprite SpriteOf(const JsonField& f) { return {f["sprite"].AsString(), f["color"].AsVec4()}; }

// Unlike the selling sheet, this screen is hidden as a whole, background included, by switching
// off its root. The root also carries the component.
void BuildUnlock(engine::World& world, const JsonField& f, const OfferLook& look,
                 GameObject& canvas, GameManager& gm, const SceneManagers& m) {
  RectTransform* root = Stretched(world, "ShopUnlockPanel", canvas);
  auto* unlock = root->gameObject().AddComponent<ShopUnlockPanel>();
  RectTransform* dim = Stretched(world, "Background", root->gameObject());
  Paint(*dim, Vec4(0.0f, 0.0f, 0.0f, 0.55f), "white");
  unlock->background = &dim->gameObject();
  unlock->particles = &Box(world, root->gameObject(), "Particles", {0.2f, 0.55f}, {0.8f, 0.85f},
                           Vec4(1.0f, 0.95f, 0.6f, 0.35f), "glow")
                           ->gameObject();
  RectTransform* card = Node(world, "Panel", root->gameObject());
  card->SetSizeDelta(Vec2Of(f["unlockSize"]));
  Paint(*card, look.card);
  GameObject& c = card->gameObject();
  unlock->panel = &c;
  // Box returns the rectangle, while the panel needs the image, so Paint is called once more for
  // its result. The colour is the same in both calls.
  unlock->topImage = Paint(*Box(world, c, "TopImage", {0.25f, 0.86f}, {0.75f, 1.06f}, look.gem),
                           look.gem, "rounded");
  unlock->unlockImage =
      Paint(*Box(world, c, "UnlockImage", {0.3f, 0.4f}, {0.7f, 0.8f}, look.gem), look.gem);
  unlock->unlockText =
      TextBetween(world, c, "UnlockText", {0.0f, 0.24f}, {1.0f, 0.4f}, look.titleSize);
  RectTransform* ok = Box(world, c, "UnlockButton", {0.3f, 0.05f}, {0.7f, 0.2f}, look.button);
  TextBetween(world, ok->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), look.textSize, "OK");
  Clickable(*ok, *unlock, &ShopUnlockPanel::OnUnlockShopClicked);
  // A sprite name and a colour for each case the panel can show. Two workers have pictures of
  // their own, but there is one top image for the shop and one for workers.
  JsonField sprites = f["unlockSprites"];
  unlock->shopSprite = SpriteOf(sprites["shop"]);
  unlock->workerSprite = SpriteOf(sprites["worker"]);
  unlock->worker2Sprite = SpriteOf(sprites["worker2"]);
  unlock->shopTopSprite = SpriteOf(sprites["shopTop"]);
  unlock->workerTopSprite = SpriteOf(sprites["workerTop"]);
  unlock->gameManager = &gm;
  unlock->ui = m.ui;
  root->gameObject().SetActive(false);
  gm.shopUnlockPanel = &root->gameObject();
}

}  // namespace

// Builds the three screens, which don't depend on one another, and then the spawner, which is an
// object of the world and not of the canvas because its points stand in the field.
void BuildOffers(engine::World& world, const JsonField& layout, GameObject& canvas, GameManager& gm,
                 const SceneManagers& managers) {
  JsonField f = layout["offers"];
  OfferLook look = LookOf(f);
  BuildShop(world, f, look, canvas, gm, managers);
  BuildSecondarySelling(world, f, look, canvas, gm, managers);
  BuildUnlock(world, f, look, canvas, gm, managers);
  auto* spawner = world.CreateObject("SecondarySellingPointSpawner")
                      ->AddComponent<SecondarySellingPointSpawner>();
  // The factory is only stored here; a point comes into being when it is called with a world and a
  // parent.
  spawner->pointTemplate = PointTemplate(f["sellingPoint"]);
  spawner->insetFromFarEdge = f["sellingPoint"]["insetFromFarEdge"].AsFloat();
  spawner->gameManager = &gm;
}

}  // namespace game
