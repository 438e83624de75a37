#include "game/ui/workers/WorkerShopPanelBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameLayers.h"
#include "game/ui/workers/WorkerShopPanel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using Panel = WorkerShopPanel;

// The panel's whole look, in one place to restyle.
struct Look {
  Vec4 backdrop{0.0f, 0.0f, 0.0f, 0.55f};
  Vec4 window{0.96f, 0.93f, 0.84f, 1.0f};
  Vec2 windowSize{980.0f, 1300.0f};
  Vec4 card{0.86f, 0.80f, 0.66f, 1.0f};
  Vec2 cardSize{900.0f, 520.0f};
  float cardStep = 560.0f;
  Vec4 title{0.30f, 0.20f, 0.10f, 1.0f};
  Vec4 ink{0.20f, 0.15f, 0.10f, 1.0f};
  Vec4 coinButton{0.36f, 0.72f, 0.28f, 1.0f};
  Vec4 videoButton{0.95f, 0.62f, 0.15f, 1.0f};
  Vec4 unlockButton{0.25f, 0.55f, 0.90f, 1.0f};
  Vec4 closeButton{0.85f, 0.30f, 0.25f, 1.0f};
  Vec4 barBack{0.45f, 0.38f, 0.28f, 1.0f};
  Vec4 barFill{0.98f, 0.80f, 0.20f, 1.0f};
  Vec4 lockedPicture{0.35f, 0.35f, 0.35f, 1.0f};
  std::vector<Vec4> tiers{
      {0.30f, 0.60f, 0.95f, 1.0f}, {0.90f, 0.45f, 0.20f, 1.0f}, {0.85f, 0.20f, 0.55f, 1.0f}};
  int titleSize = 72, textSize = 40, smallSize = 32;
};

const Look& TheLook() {
  static const Look look;
  return look;
}

RectTransform* Box(GameObject& parent, const std::string& name, Vec2 size, Vec2 at = Vec2(0.0f)) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  RectTransform& rt = RectTransform::Require(*go);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return &rt;
}

engine::Image* Paint(RectTransform& rt, const Vec4& color, const char* sprite = "rounded") {
  auto* image = rt.gameObject().AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  if (std::string(sprite) == "rounded" || std::string(sprite) == "bar")
    image->SetType(engine::ImageType::Sliced);
  return image;
}

engine::Text* Write(GameObject& parent, const std::string& name, const std::string& text, int size,
                    const Vec4& color, Vec2 box, Vec2 at = Vec2(0.0f)) {
  RectTransform* rt = Box(parent, name, box, at);
  auto* label = rt->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAlignment::MiddleCenter);
  return label;
}

engine::Button* Tap(RectTransform& rt, Panel& panel, std::function<void(Panel&)> action) {
  auto* button = rt.gameObject().AddComponent<engine::Button>();
  engine::Handle<Panel> h = panel.handleAs<Panel>();
  button->onClick.Subscribe(&panel, [h, action] {
    if (Panel* p = h.get()) action(*p);
  });
  return button;
}

engine::Button* LabelledButton(GameObject& parent, const std::string& name, Vec2 size, Vec2 at,
                               const Vec4& color, const std::string& label, Panel& panel,
                               std::function<void(Panel&)> action) {
  const Look& l = TheLook();
  RectTransform* rt = Box(parent, name, size, at);
  Paint(*rt, color);
  Write(rt->gameObject(), "Label", label, l.smallSize, Vec4(1.0f), Vec2(size.x, 50.0f),
        Vec2(0.0f, 22.0f));
  return Tap(*rt, panel, std::move(action));
}

void BuildLockedFace(GameObject& card, Worker& w, int slot, Panel& panel) {
  const Look& l = TheLook();
  RectTransform* face = Box(card, "Locked", l.cardSize);
  w.locked = &face->gameObject();
  RectTransform* pic = Box(face->gameObject(), "LockedPicture", Vec2(220.0f), Vec2(-250.0f, 20.0f));
  Paint(*pic, l.lockedPicture, "circle");
  engine::Button* unlock = LabelledButton(face->gameObject(), "UnlockButton", Vec2(340.0f, 160.0f),
                                          Vec2(180.0f, 20.0f), l.unlockButton, "Unlock", panel,
                                          [slot](Panel& p) { p.OnUnlockPressed(slot); });
  w.unlockButton = unlock;
  RectTransform* coin = Box(unlock->gameObject(), "UnlockImage", Vec2(44.0f), Vec2(-90.0f, -30.0f));
  w.unlockImage = Paint(*coin, l.barFill, "circle");
  w.unlockPrice = Write(unlock->gameObject(), "UnlockPrice", "", l.textSize, Vec4(1.0f),
                        Vec2(220.0f, 60.0f), Vec2(30.0f, -30.0f));
  w.unlockAtLevelText = Write(face->gameObject(), "UnlockAtLevelText", "", l.textSize, l.ink,
                              Vec2(420.0f, 120.0f), Vec2(180.0f, 20.0f));
}

void BuildUnlockedFace(GameObject& card, Worker& w, int slot, Panel& panel) {
  const Look& l = TheLook();
  RectTransform* face = Box(card, "Unlocked", l.cardSize);
  GameObject& f = face->gameObject();
  w.unlocked = &f;
  RectTransform* now = Box(f, "CurrentWorkerImage", Vec2(240.0f), Vec2(-260.0f, 70.0f));
  w.currentWorkerImage = Paint(*now, l.tiers[0], "circle");
  RectTransform* next = Box(f, "NextWorkerImage", Vec2(240.0f), Vec2(260.0f, 70.0f));
  w.nextWorkerImage = Paint(*next, l.tiers[1], "circle");
  now->transform().SetLocalScale(engine::Vec3(Panel::kPictureScale));
  next->transform().SetLocalScale(engine::Vec3(Panel::kPictureScale));
  w.currentLevelText = Write(f, "CurrentLevelText", "Lvl 1", l.textSize, l.ink, Vec2(200.0f, 60.0f),
                             Vec2(-260.0f, -60.0f));
  w.nextLevelText = Write(f, "NextLevelText", "Lvl 2", l.textSize, l.ink, Vec2(200.0f, 60.0f),
                          Vec2(260.0f, -60.0f));
  w.powerText =
      Write(f, "PowerText", "Reach", l.smallSize, l.ink, Vec2(240.0f, 50.0f), Vec2(0.0f, 150.0f));
  RectTransform* bar = Box(f, "Bar", Vec2(300.0f, 40.0f), Vec2(0.0f, 70.0f));
  Paint(*bar, l.barBack, "bar");
  w.bar = &bar->gameObject();
  RectTransform* fill = Box(bar->gameObject(), "BarFill", Vec2(0.0f));
  fill->Stretch();
  engine::Image* fillImage = Paint(*fill, l.barFill, "bar");
  fillImage->SetType(engine::ImageType::Filled);
  fillImage->SetFillMethod(engine::FillMethod::Horizontal);
  fillImage->SetFillAmount(0.0f);
  w.barFill = fillImage;
  engine::Button* coins =
      LabelledButton(f, "UpgradeButton", Vec2(300.0f, 150.0f), Vec2(-170.0f, -170.0f), l.coinButton,
                     "Upgrade", panel, [slot](Panel& p) { p.OnUpgradePressed(slot); });
  w.upgradeButton = coins;
  w.upgradePrice = Write(coins->gameObject(), "UpgradePrice", "", l.textSize, Vec4(1.0f),
                         Vec2(260.0f, 60.0f), Vec2(0.0f, -30.0f));
  w.upgradeRVButton = LabelledButton(f, "UpgradeRVButton", Vec2(300.0f, 150.0f),
                                     Vec2(170.0f, -170.0f), l.videoButton, "Free", panel,
                                     [slot](Panel& p) { p.OnRVUpgradePressed(slot); });
  Write(w.upgradeRVButton->gameObject(), "Video", "Watch video", l.smallSize, Vec4(1.0f),
        Vec2(260.0f, 60.0f), Vec2(0.0f, -30.0f));
  w.fullyUpgradeText = Write(f, "FullyUpgradeText", "Fully Upgraded", l.textSize, l.ink,
                             Vec2(600.0f, 100.0f), Vec2(0.0f, -170.0f));
  w.fullyUpgradeText->gameObject().SetActive(false);
}

void BuildCard(GameObject& window, int slot, Panel& panel) {
  const Look& l = TheLook();
  float y = l.cardStep * (0.5f - static_cast<float>(slot)) - 60.0f;
  RectTransform* card = Box(window, "Worker" + std::to_string(slot + 1), l.cardSize, Vec2(0.0f, y));
  Paint(*card, l.card);
  Worker& w = panel.workers[static_cast<size_t>(slot)];
  BuildLockedFace(card->gameObject(), w, slot, panel);
  BuildUnlockedFace(card->gameObject(), w, slot, panel);
  w.unlocked->SetActive(false);
}

}  // namespace

WorkerShopPanel* BuildWorkerShopPanel(GameObject& canvas) {
  const Look& l = TheLook();
  RectTransform* root = Box(canvas, "WorkerShopPanel", Vec2(0.0f));
  root->Stretch();
  auto* panel = root->gameObject().AddComponent<WorkerShopPanel>();
  panel->SetChildBasedHierarchy(true);  // stays listening while hidden
  panel->workerSprites = l.tiers;
  RectTransform* content = Box(root->gameObject(), "Panel", Vec2(0.0f));
  content->Stretch();
  Paint(*content, l.backdrop, "white");  // covers the game and takes its taps
  content->gameObject().AddComponent<engine::CanvasGroup>();
  RectTransform* window = Box(content->gameObject(), "Window", l.windowSize);
  Paint(*window, l.window);
  GameObject& win = window->gameObject();
  Vec2 half = l.windowSize * 0.5f;
  Write(win, "Title", "Workers", l.titleSize, l.title, Vec2(700.0f, 110.0f),
        Vec2(0.0f, half.y - 80.0f));
  RectTransform* close = Box(win, "CloseButton", Vec2(110.0f), half - Vec2(77.0f));
  Paint(*close, l.closeButton, "circle");
  Tap(*close, *panel, [](Panel& p) { p.HidePanel(); })->SetClosesOnBack(true);
  Write(close->gameObject(), "X", "X", 55, Vec4(1.0f), Vec2(110.0f));
  for (int slot = 0; slot < Panel::kSlots; ++slot) BuildCard(win, slot, *panel);
  content->gameObject().SetActive(false);
  return panel;
}

}  // namespace game
