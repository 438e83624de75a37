#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"

#include <string>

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

engine::Image* Paint(RectTransform& rt, const Vec4& color, const std::string& sprite = "rounded") {
  auto* image = rt.gameObject().AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // Boxes and bars keep their corners whatever their size.
  if (sprite == "rounded" || sprite == "bar") image->SetType(engine::ImageType::Sliced);
  return image;
}

engine::Text* Write(GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::TextAlignment align = engine::TextAlignment::MiddleCenter) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  RectTransform::Require(*go).Stretch();
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(align);
  return label;
}

// A button that calls `action` on the panel while the panel lives.
engine::Button* Tap(RectTransform& rt, Panel& panel, std::function<void(Panel&)> action) {
  auto* button = rt.gameObject().AddComponent<engine::Button>();
  engine::Handle<Panel> h = panel.handleAs<Panel>();
  button->onClick.Subscribe(&panel, [h, action] {
    if (Panel* p = h.get()) action(*p);
  });
  return button;
}

BadgeLook LookOf(const JsonField& f) { return {f["sprite"].AsString(), f["color"].AsVec4()}; }

std::vector<BadgeLook> LooksOf(const JsonField& list, size_t atLeast) {
  if (!list.IsArray() || list.size() < atLeast)
    list.Fail("expected at least " + std::to_string(atLeast) + " looks");
  std::vector<BadgeLook> looks;
  for (size_t i = 0; i < list.size(); ++i) looks.push_back(LookOf(list[i]));
  return looks;
}

// The video-upgrade index of each line's rewarded-video button.
int VideoIndexOf(GameEnums::UpgradeType type) {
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
  return 0;
}

void BuildRow(GameObject& page, const JsonField& look, const JsonField& line, float y,
              Panel& panel) {
  auto type = ReadEnum<GameEnums::UpgradeType>(line["type"], "UpgradeType");
  std::string typeName(GameEnums::Name(type));
  Vec2 size = Pair(look["size"]);
  RectTransform* row = Box(page, typeName + "Row", size, Vec2(0.0f, y));
  Paint(*row, look["color"].AsVec4());
  GameObject& r = row->gameObject();
  int textSize = look["textSize"].AsInt();

  RectTransform* title = Box(r, "Title", Vec2(560.0f, 70.0f), Vec2(-150.0f, 60.0f));
  Write(title->gameObject(), "Text", line["title"].AsString(), look["titleSize"].AsInt(),
        engine::TextAlignment::MiddleLeft);

  UpgradeDataHolder holder;
  holder.type = type;
  RectTransform* bar = Box(r, "LevelBar", Vec2(560.0f, 44.0f), Vec2(-150.0f, -5.0f));
  Paint(*bar, look["barBack"].AsVec4(), "bar");
  RectTransform* fill = Box(bar->gameObject(), "Fill", Vec2(0.0f));
  fill->Stretch();
  engine::Image* fillImage = Paint(*fill, look["barFill"].AsVec4(), "bar");
  fillImage->SetType(engine::ImageType::Filled);
  fillImage->SetFillMethod(engine::FillMethod::Horizontal);
  fillImage->SetFillAmount(0.0f);
  holder.upgradeBar = fillImage;
  RectTransform* progress = Box(r, "Progress", Vec2(560.0f, 60.0f), Vec2(-150.0f, -70.0f));
  holder.upgradeProgressText =
      Write(progress->gameObject(), "Text", "", textSize, engine::TextAlignment::MiddleLeft);

  Vec2 buttonSize(260.0f, 130.0f), buttonAt(290.0f, 0.0f);
  RectTransform* coin = Box(r, "CoinButton", buttonSize, buttonAt);
  Paint(*coin, look["coinButton"].AsVec4());
  holder.upgradeBtn =
      Tap(*coin, panel, [typeName](Panel& p) { p.OnUpgradeButtonClicked(typeName); });
  holder.upgradePriceText = Write(coin->gameObject(), "Price", "", textSize + 6);
  RectTransform* video = Box(r, "VideoButton", buttonSize, buttonAt);
  Paint(*video, look["videoButton"].AsVec4());
  int videoIndex = VideoIndexOf(type);
  holder.rvUpgradeBtn =
      Tap(*video, panel, [videoIndex](Panel& p) { p.OnRVUpgradeButtonClicked(videoIndex); });
  Write(video->gameObject(), "Text", look["videoText"].AsString(), textSize + 6);
  video->gameObject().SetActive(false);
  RectTransform* max = Box(r, "MaxMarker", buttonSize, buttonAt);
  Paint(*max, look["maxMarker"].AsVec4());
  Write(max->gameObject(), "Text", look["maxText"].AsString(), textSize + 6);
  max->gameObject().SetActive(false);
  holder.maxUpgradeBtn = &max->gameObject();
  panel.upgradesData.push_back(holder);
}

GameObject* BuildPage(GameObject& window, const std::string& name) {
  RectTransform* page = Box(window, name, Vec2(0.0f));
  page->Stretch();
  return &page->gameObject();
}

void BuildTab(GameObject& window, const JsonField& tabs, const std::string& label, float x,
              Panel& panel, engine::Handle<GameObject>& pressed,
              engine::Handle<GameObject>& released, void (Panel::*press)()) {
  RectTransform* tab = Box(window, label + "Tab", Pair(tabs["size"]), Vec2(x, tabs["y"].AsFloat()));
  Tap(*tab, panel, [press](Panel& p) { (p.*press)(); });
  Paint(*tab, Vec4(0.0f), "white");  // takes the taps; the looks below show the state
  for (bool down : {true, false}) {
    RectTransform* look = Box(tab->gameObject(), down ? "Pressed" : "Default", Vec2(0.0f));
    look->Stretch();
    Paint(*look, tabs[down ? "pressedColor" : "defaultColor"].AsVec4());
    (down ? pressed : released) = &look->gameObject();
  }
  Write(tab->gameObject(), "Label", label, tabs["fontSize"].AsInt());
}

void BuildTierPage(GameObject& page, const JsonField& f, Panel& panel) {
  float badge = f["badgeSize"].AsFloat();
  RectTransform* image =
      Box(page, "TierBadgeImage", Vec2(badge), Vec2(0.0f, f["badgeY"].AsFloat()));
  panel.tierBadgeImage = Paint(*image, Vec4(1.0f), "circle");
  int text = f["textSize"].AsInt();
  RectTransform* tier = Box(image->gameObject(), "TierText", Vec2(badge), Vec2(0.0f));
  panel.tierText = Write(tier->gameObject(), "Text", "", text);
  panel.tierText->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  RectTransform* unlock = Box(page, "UnlockNextTier", Vec2(800.0f, 90.0f), Vec2(0.0f, -20.0f));
  panel.unlockNextTierText = Write(unlock->gameObject(), "Text", "", text);
  RectTransform* button =
      Box(page, "UpgradeTierButton", Pair(f["buttonSize"]), Vec2(0.0f, f["buttonY"].AsFloat()));
  Paint(*button, f["buttonColor"].AsVec4());
  Tap(*button, panel, [](Panel& p) { p.OnUpgradeTierButtonClicked(); });
  Write(button->gameObject(), "Text", f["buttonText"].AsString(), text);
}

RectTransform* Arrow(GameObject& parent, const JsonField& f, Vec2 at) {
  RectTransform* arrow = Box(parent, "FtueArrow", Pair(f["size"]), at);
  Paint(*arrow, f["color"].AsVec4(), "circle")->SetRaycastTarget(false);
  arrow->gameObject().SetActive(false);
  return arrow;
}

}  // namespace

HarvestUpgradePanelUI* BuildHarvestUpgradePanel(engine::World& world, GameObject& canvas,
                                                GameManager& gm) {
  return BuildHarvestUpgradePanel(world, engine::Resources::Load(kUpgradeScreenResource), canvas,
                                  gm);
}

HarvestUpgradePanelUI* BuildHarvestUpgradePanel(engine::World&, const JsonField& layout,
                                                GameObject& canvas, GameManager& gm) {
  RectTransform* root = Box(canvas, "HarvestUpgradePanelUI", Vec2(0.0f));
  root->Stretch();
  auto* panel = root->gameObject().AddComponent<HarvestUpgradePanelUI>();
  // The screen stays active while hidden so that it keeps the badge current.
  panel->SetChildBasedHierarchy(true);
  RectTransform* content = Box(root->gameObject(), "Panel", Vec2(0.0f));
  content->Stretch();
  Paint(*content, layout["backdrop"].AsVec4(), "white");  // covers the game and takes its taps
  content->gameObject().AddComponent<engine::CanvasGroup>();
  panel->panel = &content->gameObject();

  JsonField w = layout["window"];
  RectTransform* window = Box(content->gameObject(), "Window", Pair(w["size"]));
  Paint(*window, w["color"].AsVec4());
  GameObject& win = window->gameObject();
  Vec2 half = Pair(w["size"]) * 0.5f;

  JsonField title = layout["title"];
  RectTransform* heading = Box(win, "Title", Vec2(700.0f, 110.0f), Vec2(0.0f, half.y - 80.0f));
  Write(heading->gameObject(), "Text", title["text"].AsString(), title["size"].AsInt())
      ->SetColor(title["color"].AsVec4());

  JsonField close = layout["closeButton"];
  float closeSize = close["size"].AsFloat();
  RectTransform* closeRt = Box(win, "CloseButton", Vec2(closeSize), half - Vec2(closeSize * 0.7f));
  Paint(*closeRt, close["color"].AsVec4(), "circle");
  panel->closeButton = Tap(*closeRt, *panel, [](Panel& p) { p.CloseButtonClicked(); });
  panel->closeButton->SetClosesOnBack(true);
  Write(closeRt->gameObject(), "Text", "X", static_cast<int>(closeSize * 0.5f));

  JsonField tabs = layout["tabs"];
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
  int onGrinder = 0, onTruck = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    bool truckLine = lines[i]["page"].AsString() == "truck";
    int& slot = truckLine ? onTruck : onGrinder;
    float y = rows["firstY"].AsFloat() - rows["step"].AsFloat() * static_cast<float>(slot++);
    BuildRow(truckLine ? *truck : *grinder, rows, lines[i], y, *panel);
  }
  BuildTierPage(*tier, layout["tierPage"], *panel);
  truck->SetActive(false);
  tier->SetActive(false);

  JsonField badge = layout["tierBadge"];
  RectTransform* current =
      Box(*grinder, "CurrentTierBadge", Vec2(badge["size"].AsFloat()), Pair(badge["position"]));
  panel->currentTierBadge = Paint(*current, Vec4(1.0f), "circle");
  panel->tierNumber = Write(current->gameObject(), "TierNumber", "", badge["numberSize"].AsInt());
  panel->tierNumber->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  current->gameObject().SetActive(false);
  panel->tierBadgeSprites = LooksOf(layout["tierBadgeSprites"], UpgradeManager::MaxTier);
  panel->badges = LooksOf(layout["badges"], UpgradeManager::MaxTier - 1);

  Vec2 firstRow(-rows["size"][0].AsFloat() * 0.5f - 10.0f, rows["firstY"].AsFloat());
  panel->ftueUpgradeArrow = &Arrow(*grinder, layout["arrow"], firstRow)->gameObject();
  panel->ftueTruckArrow =
      &Arrow(win, layout["arrow"], Vec2(tabX, tabs["y"].AsFloat() + 90.0f))->gameObject();

  content->gameObject().SetActive(false);
  gm.harvestUpgradePanelUI = &root->gameObject();
  return panel;
}

}  // namespace game
