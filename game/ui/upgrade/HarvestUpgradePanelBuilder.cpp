/*
 * Turns the screen's JSON layout into a tree of scene objects and hands their handles to a
 * HarvestUpgradePanelUI, which drives them afterwards. Small helpers make boxes, images, labels
 * and buttons; larger ones combine them into rows, tabs and pages. The panel component is created
 * first, because the tap callbacks and the row records need it. Texts that depend on the player's
 * progress are left empty here and are filled when the panel is shown. The content ends up
 * switched off, while its root object stays active and is registered with the game manager.
 */
#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"

#include <string>
#include <utility>

#include "engine/core/JsonField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/model/GameLayers.h"
#include "game/services/JsonEnum.h"
#include "game/ui/kit/KitBar.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitDress.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"
#include "game/upgrades/UpgradeManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using Panel = HarvestUpgradePanelUI;

// Any shape other than a two-element array goes to Fail before an element is read, so a damaged
// layout names the bad field instead of giving a half-read pair.
Vec2 Pair(const JsonField& f) {
  if (!f.IsArray() || f.size() != 2) f.Fail("expected two numbers");
  return {f[0].AsFloat(), f[1].AsFloat()};
}

// A centred widget `size` big at `position` from its parent's centre.
RectTransform* Box(GameObject& parent, const std::string& name, Vec2 size,
                   Vec2 position = Vec2(0.0f)) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  RectTransform& rt = RectTransform::Require(*go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return &rt;
}

// The image goes on the box's own object, so it takes the size of that box. Sprites other than
// "rounded" and "bar" keep the image type the component starts with.
engine::Image* Paint(RectTransform& rt, const Vec4& color, const std::string& sprite = "rounded") {
  auto* image = rt.gameObject().AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // Boxes and bars keep their corners whatever their size.
  if (sprite == "rounded" || sprite == "bar") image->SetType(engine::ImageType::Sliced);
  return image;
}

// The label sits on its own child object, stretched over the parent, so the parent's box decides
// how much room the text has. It starts in the "ink" colour; callers that need another one set it
// on the returned label.
engine::Text* Write(GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::TextAlignment align = engine::TextAlignment::MiddleCenter) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  RectTransform::Require(*go).Stretch();
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(align);
  label->SetColor(kit::KitStyle::Get().Color("ink"));
  return label;
}

// A kit button `size` big at `position`, keeping the name the screen's
// paths use; its label (a space when empty, so the screen can write it) is
// returned through `label`.
kit::KitButton KitBox(GameObject& parent, const std::string& name, const kit::ButtonSpec& spec,
                      Vec2 position) {
  kit::KitButton b = kit::MakeButton(parent.world(), parent, name, spec);
  b.rect->SetAnchoredPosition(position);
  return b;
}

// Calls `action` on the panel while the panel lives.
engine::Button* OnTap(engine::Button& button, Panel& panel, std::function<void(Panel&)> action) {
  // The closure holds a handle instead of a reference, so a tap that arrives after the panel is
  // gone finds nothing and does nothing.
  engine::Handle<Panel> h = panel.handleAs<Panel>();
  button.onClick.Subscribe(&panel, [h, action] {
    if (Panel* p = h.get()) action(*p);
  });
  return &button;
}

// A new button on `rt` that calls `action` on the panel.
engine::Button* Tap(RectTransform& rt, Panel& panel, std::function<void(Panel&)> action) {
  return OnTap(*rt.gameObject().AddComponent<engine::Button>(), panel, std::move(action));
}

BadgeLook LookOf(const JsonField& f) { return {f["sprite"].AsString(), f["color"].AsVec4()}; }

// A longer list is accepted and kept whole. The minimum matters because the panel clamps its index
// into this list: with too few looks, several tiers would quietly share the last one.
std::vector<BadgeLook> LooksOf(const JsonField& list, size_t atLeast) {
  if (!list.IsArray() || list.size() < atLeast)
    list.Fail("expected at least " + std::to_string(atLeast) + " looks");
  std::vector<BadgeLook> looks;
  for (size_t i = 0; i < list.size(); ++i) looks.push_back(LookOf(list[i]));
  return looks;
}

// The video-upgrade index of each line's rewarded-video button.
int VideoIndexOf(GameEnums::UpgradeType type) {
  // These numbers must stay in step with the table in HarvestUpgradePanelUI::PlacementOf, which
  // reads entry index - 1. WheelSize gives 3, for example, and the third entry there is the wheel
  // size placement. Changing the order on one side alone would grant the wrong line.
  switch (type) {
    case GameEnums::UpgradeType::NumberOfRings:
      return 1;
    case GameEnums::UpgradeType::NumberOfBlades:
      return 2;
    case GameEnums::UpgradeType::WheelSize:
      return 3;
    case GameEnums::UpgradeType::RotationSpeed:
      return 4;
    case GameEnums::UpgradeType::StorageCapacity:
      return 5;
    case GameEnums::UpgradeType::TruckSpeed:
      return 6;
  }
  // Zero lies below the range PlacementOf accepts, so a tap carrying it ends in a logged warning
  // and no video.
  return 0;
}

// Builds one upgrade line centred at height `y` on its page and records its live parts in an
// UpgradeDataHolder, through which the panel later finds and updates them. The title and the plate
// never change, so no handle to them is kept.
void BuildRow(GameObject& page, const JsonField& look, const JsonField& line, float y,
              Panel& panel) {
  auto type = ReadEnum<GameEnums::UpgradeType>(line["type"], "UpgradeType");
  // The enum's name serves twice: it names the row object, and the coin button passes it to
  // OnUpgradeButtonClicked, which turns it back into the type with FromName.
  std::string typeName(GameEnums::Name(type));
  Vec2 size = Pair(look["size"]);
  RectTransform* row = Box(page, typeName + "Row", size, Vec2(0.0f, y));
  kit::DressPlate(*row, {"well", "panel", "", kit::KitStyle::Get().smallRadius});
  GameObject& r = row->gameObject();
  int textSize = look["textSize"].AsInt();

  RectTransform* title = Box(r, "Title", Vec2(560.0f, 70.0f), Vec2(-150.0f, 60.0f));
  Write(title->gameObject(), "Text", line["title"].AsString(), look["titleSize"].AsInt(),
        engine::TextAlignment::MiddleLeft);

  UpgradeDataHolder holder;
  holder.type = type;
  kit::KitBar bar = kit::MakeBar(r.world(), r, "LevelBar", Vec2(560.0f, 44.0f), "primary");
  bar.rect->SetAnchoredPosition(Vec2(-150.0f, -5.0f));
  // The bar starts empty; RefreshRow sets the real level when the panel is shown.
  bar.SetFill(0.0f, "");
  holder.upgradeBar = bar.fill;
  RectTransform* progress = Box(r, "Progress", Vec2(560.0f, 60.0f), Vec2(-150.0f, -70.0f));
  holder.upgradeProgressText =
      Write(progress->gameObject(), "Text", "", textSize, engine::TextAlignment::MiddleLeft);

  // The coin button, the video button and the max marker share this size and place, so at most one
  // of them should be active at a time. The row starts with the coin button; the panel's
  // UpdateButtonsState and ShowRowMaxed switch between the three later.
  Vec2 buttonSize(260.0f, 130.0f), buttonAt(290.0f, 0.0f);
  kit::KitButton coin = KitBox(r, "CoinButton", {" ", "coin", "primary", buttonSize}, buttonAt);
  holder.upgradeBtn =
      OnTap(*coin.button, panel, [typeName](Panel& p) { p.OnUpgradeButtonClicked(typeName); });
  holder.upgradePriceText = coin.label;
  kit::KitButton video = KitBox(
      r, "VideoButton", {look["videoText"].AsString(), "video", "video", buttonSize}, buttonAt);
  // Worked out once here, so the callback carries a plain number and needs neither the row nor the
  // layout.
  int videoIndex = VideoIndexOf(type);
  holder.rvUpgradeBtn = OnTap(*video.button, panel,
                              [videoIndex](Panel& p) { p.OnRVUpgradeButtonClicked(videoIndex); });
  video.rect->gameObject().SetActive(false);
  // A plate, not a button: nothing is left to buy on this line.
  RectTransform* max = Box(r, "MaxMarker", buttonSize, buttonAt);
  kit::DressPlate(*max, {"starOff", "muted", "panelEdge", kit::KitStyle::Get().smallRadius});
  Write(max->gameObject(), "Text", look["maxText"].AsString(), textSize + 6)
      ->SetColor(kit::KitStyle::Get().Color("paper"));
  max->gameObject().SetActive(false);
  holder.maxUpgradeBtn = &max->gameObject();
  // The holder is copied into the list, so its fields must all be set before this line; a later
  // change to the local one would not reach the panel.
  panel.upgradesData.push_back(holder);
}

// The pages are stretched over the same window and lie on top of each other, so the panel has to
// keep all but one of them inactive.
GameObject* BuildPage(GameObject& window, const std::string& name) {
  RectTransform* page = Box(window, name, Vec2(0.0f));
  page->Stretch();
  return &page->gameObject();
}

// A tab is one button with two looks as children. Their objects are handed back through `pressed`
// and `released`, and the panel shows one and hides the other. `press` is the panel method a tap
// calls.
void BuildTab(GameObject& window, const JsonField& tabs, const std::string& label, float x,
              Panel& panel, engine::Handle<GameObject>& pressed,
              engine::Handle<GameObject>& released, void (Panel::*press)()) {
  RectTransform* tab = Box(window, label + "Tab", Pair(tabs["size"]), Vec2(x, tabs["y"].AsFloat()));
  Tap(*tab, panel, [press](Panel& p) { (p.*press)(); });
  Paint(*tab, Vec4(0.0f), "white");  // takes the taps; the looks below show the state
  // Both looks are built from the same steps and differ in tone: "accent" for the selected tab,
  // "neutral" for the other.
  for (bool down : {true, false}) {
    RectTransform* look = Box(tab->gameObject(), down ? "Pressed" : "Default", Vec2(0.0f));
    look->Stretch();
    const kit::KitStyle::Tone& tone = kit::KitStyle::Get().ToneOf(down ? "accent" : "neutral");
    engine::Image* face = Paint(*look, tone.bottom);
    face->SetRoundedBox(kit::KitStyle::Get().smallRadius);
    face->SetGradient(tone.top);
    face->SetOutline(kit::KitStyle::Get().outline * 0.5f, tone.lip);
    (down ? pressed : released) = &look->gameObject();
  }
  // The label belongs to the tab and not to one of the looks, so it stays visible whichever look
  // is active.
  Write(tab->gameObject(), "Label", label, tabs["fontSize"].AsInt());
}

// Builds the page that takes the grinder page's place once the cutter lines are full. The badge's
// look, its number and the unlock text are left for PopulateTierTab, as they depend on the current
// tier.
void BuildTierPage(GameObject& page, const JsonField& f, Panel& panel) {
  float badge = f["badgeSize"].AsFloat();
  RectTransform* image =
      Box(page, "TierBadgeImage", Vec2(badge), Vec2(0.0f, f["badgeY"].AsFloat()));
  panel.tierBadgeImage = Paint(*image, Vec4(1.0f), "circle");
  int text = f["textSize"].AsInt();
  // As a child of the badge image, the number grows and shrinks with it when PopBadge scales the
  // badge.
  RectTransform* tier = Box(image->gameObject(), "TierText", Vec2(badge), Vec2(0.0f));
  panel.tierText = Write(tier->gameObject(), "Text", "", text);
  panel.tierText->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  RectTransform* unlock = Box(page, "UnlockNextTier", Vec2(800.0f, 90.0f), Vec2(0.0f, -20.0f));
  panel.unlockNextTierText = Write(unlock->gameObject(), "Text", "", text);
  RectTransform* button =
      Box(page, "UpgradeTierButton", Pair(f["buttonSize"]), Vec2(0.0f, f["buttonY"].AsFloat()));
  kit::DressPlate(*button, {"header", "headerTop", "panelEdge", kit::KitStyle::Get().smallRadius});
  Tap(*button, panel, [](Panel& p) { p.OnUpgradeTierButtonClicked(); });
  Write(button->gameObject(), "Text", f["buttonText"].AsString(), text)
      ->SetColor(kit::KitStyle::Get().Color("paper"));
}

// The arrow starts hidden; the panel's saved hint flags decide when it appears.
RectTransform* Arrow(GameObject& parent, const JsonField& f, Vec2 at) {
  RectTransform* arrow = Box(parent, "FtueArrow", Pair(f["size"]), at);
  const kit::KitStyle& style = kit::KitStyle::Get();
  kit::Icon(parent.world(), arrow->gameObject(), "next", f["color"].AsVec4(), style.iconOutline,
            style.Color("panelEdge"));
  arrow->gameObject().SetActive(false);
  return arrow;
}

}  // namespace

// Loads the layout by its resource name and passes it to the overload below, which does the
// building and can also be given a layout directly.
HarvestUpgradePanelUI* BuildHarvestUpgradePanel(engine::World& world, GameObject& canvas,
                                                GameManager& gm) {
  return BuildHarvestUpgradePanel(world, engine::Resources::Load(kUpgradeScreenResource), canvas,
                                  gm);
}

HarvestUpgradePanelUI* BuildHarvestUpgradePanel(engine::World& world, const JsonField& layout,
                                                GameObject& canvas, GameManager& gm) {
  RectTransform* root = Box(canvas, "HarvestUpgradePanelUI", Vec2(0.0f));
  root->Stretch();
  auto* panel = root->gameObject().AddComponent<HarvestUpgradePanelUI>();
  // The screen stays active while hidden so that it keeps the badge current.
  panel->SetChildBasedHierarchy(true);
  // Everything visible hangs under this child. Switching it off hides the screen without
  // deactivating the root that carries the component.
  RectTransform* content = Box(root->gameObject(), "Panel", Vec2(0.0f));
  content->Stretch();
  Paint(*content, layout["backdrop"].AsVec4(), "white");  // covers the game and takes its taps
  content->gameObject().AddComponent<engine::CanvasGroup>();
  panel->panel = &content->gameObject();

  JsonField w = layout["window"];
  RectTransform* window = Box(content->gameObject(), "Window", Pair(w["size"]));
  kit::PaintPanel(*window);
  GameObject& win = window->gameObject();
  // Half the window's size turns offsets from its edges into offsets from its centre: in a window
  // 1600 high, the title's centre lies at 800 - 80 = 720, which is 80 below the top edge.
  Vec2 half = Pair(w["size"]) * 0.5f;

  JsonField title = layout["title"];
  RectTransform* heading = Box(win, "Title", Vec2(700.0f, 110.0f), Vec2(-40.0f, half.y - 80.0f));
  kit::PaintPanel(*heading, {"header", "headerTop", "panelEdge", -2.0f, false});
  Write(heading->gameObject(), "Text", title["text"].AsString(), title["size"].AsInt())
      ->SetColor(title["color"].AsVec4());

  kit::KitButton close = kit::MakeCloseButton(world, win);
  panel->closeButton = OnTap(*close.button, *panel, [](Panel& p) { p.CloseButtonClicked(); });

  JsonField tabs = layout["tabs"];
  // The tabs sit at -tabX and +tabX. With a width of 300 and a gap of 20, tabX is 160, so the
  // inner edges lie at -10 and 10 and leave exactly the gap between them.
  float tabX = (Pair(tabs["size"]).x + tabs["gap"].AsFloat()) * 0.5f;
  BuildTab(win, tabs, tabs["grinder"].AsString(), -tabX, *panel, panel->grinderPressedObject,
           panel->grinderDefaultObject, &Panel::GrinderTabPressed);
  BuildTab(win, tabs, tabs["truck"].AsString(), tabX, *panel, panel->truckPressedObject,
           panel->truckDefaultObject, &Panel::TruckTabPressed);

  GameObject* grinder = BuildPage(win, "GrinderData");
  GameObject* truck = BuildPage(win, "TruckData");
  GameObject* tier = BuildPage(win, "TierUpgradeData");
  panel->GrinderData = grinder;
  panel->TruckData = truck;
  panel->TierUpgradeData = tier;
  JsonField rows = layout["rows"];
  JsonField lines = layout["lines"];
  // Each page counts its own rows, so lines of both pages may be mixed in the layout without
  // leaving holes.
  int onGrinder = 0, onTruck = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Any page name other than "truck" puts the line on the grinder page.
    bool truckLine = lines[i]["page"].AsString() == "truck";
    int& slot = truckLine ? onTruck : onGrinder;
    // Rows go downwards from firstY. With firstY 300 and step 200, a page's third row has slot 2
    // and lies at -100.
    float y = rows["firstY"].AsFloat() - rows["step"].AsFloat() * static_cast<float>(slot++);
    BuildRow(truckLine ? *truck : *grinder, rows, lines[i], y, *panel);
  }
  BuildTierPage(*tier, layout["tierPage"], *panel);
  truck->SetActive(false);
  tier->SetActive(false);

  JsonField badge = layout["tierBadge"];
  // The badge is a child of the grinder page and so disappears along with it. It stays inactive
  // until DressTierBadge gives it a look.
  RectTransform* current =
      Box(*grinder, "CurrentTierBadge", Vec2(badge["size"].AsFloat()), Pair(badge["position"]));
  panel->currentTierBadge = Paint(*current, Vec4(1.0f), "circle");
  panel->tierNumber = Write(current->gameObject(), "TierNumber", "", badge["numberSize"].AsInt());
  panel->tierNumber->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  current->gameObject().SetActive(false);
  // The tier page indexes its looks by the tier itself, counted from 0. The current badge uses
  // tier - 1, since tier 0 shows no badge, so its list may be one shorter.
  panel->tierBadgeSprites = LooksOf(layout["tierBadgeSprites"], UpgradeManager::MaxTier);
  panel->badges = LooksOf(layout["badges"], UpgradeManager::MaxTier - 1);

  // Points at the left edge of the first row with 10 to spare: a row 900 wide gives -450 - 10 =
  // -460.
  Vec2 firstRow(-rows["size"][0].AsFloat() * 0.5f - 10.0f, rows["firstY"].AsFloat());
  panel->ftueUpgradeArrow = &Arrow(*grinder, layout["arrow"], firstRow)->gameObject();
  // This arrow hangs on the window and not on a page, so it remains visible on either tab until
  // the panel hides it.
  panel->ftueTruckArrow =
      &Arrow(win, layout["arrow"], Vec2(tabX, tabs["y"].AsFloat() + 90.0f))->gameObject();

  content->gameObject().SetActive(false);
  gm.harvestUpgradePanelUI = &root->gameObject();
  return panel;
}

}  // namespace game
