/*
 * Builds the worker shop's widget tree under a canvas and hands each widget to the panel that
 * drives it. The root carries the WorkerShopPanel and stays active, while its child holds the
 * backdrop and the window and is what gets hidden. Each slot becomes a card with a locked and an
 * unlocked face laid over each other, and the faces fill that slot's Worker entry. Button clicks
 * reach the panel through handles with the slot number bound in. Texts and prices that depend on
 * the game are left for the panel to set when it opens.
 */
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
#include "game/ui/kit/KitBar.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitPriceTag.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/workers/WorkerShopPanel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using Panel = WorkerShopPanel;

// Places a widget by its parent's middle, so offsets are measured from there, with y growing
// upwards.
const Vec2 kCentre(0.5f);

// The panel's sizes and the workers' tints per tier; colours and type come
// from the kit's style.
struct Look {
  Vec2 windowSize{980.0f, 1380.0f};
  Vec2 cardSize{900.0f, 540.0f};
  // Distance between the cards' centres; with cards 540 high it leaves a gap of 40.
  float cardStep = 580.0f;
  float pictureSize = 240.0f;
  Vec2 buttonSize{340.0f, 150.0f};
  // Tier n uses entry n - 1. BuildUnlockedFace reads the first two entries without a check, so the
  // list must keep at least two.
  std::vector<Vec4> tiers{
      {0.30f, 0.60f, 0.95f, 1.0f}, {0.90f, 0.45f, 0.20f, 1.0f}, {0.85f, 0.20f, 0.55f, 1.0f}};
  Vec4 lockedPicture{0.42f, 0.42f, 0.45f, 1.0f};
};

// Made at the first call and kept for the rest of the run, so the builders can hold references to
// it.
const Look& TheLook() {
  static const Look look;
  return look;
}

Vec4 Ink() { return kit::KitStyle::Get().Color("ink"); }

engine::Text* Caption(GameObject& parent, const std::string& name, const std::string& text,
                      kit::TextRole role, Vec2 size, Vec2 at) {
  RectTransform* rt = kit::Place(parent.world(), parent, name, kCentre, size, at);
  return kit::Label(parent.world(), rt->gameObject(), text, role, Ink());
}

engine::Image* Picture(GameObject& parent, const std::string& name, Vec2 at, const Vec4& tint) {
  const Look& l = TheLook();
  RectTransform* rt = kit::Place(parent.world(), parent, name, kCentre, Vec2(l.pictureSize), at);
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->SetSprite("circle");
  image->SetColor(tint);
  return image;
}

// A kit button with a price under its label, calling `action` on the panel.
engine::Button* Buy(GameObject& parent, const std::string& name, const std::string& label,
                    const std::string& tone, Vec2 at, Panel& panel,
                    std::function<void(Panel&)> action, engine::Handle<engine::Text>* price) {
  kit::KitButton b = kit::MakeButton(
      parent.world(), parent, name, {label, "", tone, TheLook().buttonSize, kit::TextRole::Button});
  b.rect->SetAnchoredPosition(at);
  // The label moves up by 28 to leave the lower half of the button for the price tag.
  if (b.label) {
    RectTransform* top = b.label->gameObject().GetComponent<RectTransform>();
    if (top) top->SetAnchoredPosition(Vec2(0.0f, 28.0f));
  }
  // A null price means no tag, as for the video button. Otherwise the caller receives the handle
  // of the amount's text, which starts at 0 and is rewritten by the panel.
  if (price) {
    kit::KitPriceTag tag = kit::MakePriceTag(parent.world(), b.rect->gameObject(), "Price",
                                             kit::Currency::Coins, 0, Vec2(260.0f, 56.0f), false);
    tag.rect->SetAnchoredPosition(Vec2(0.0f, -34.0f));
    *price = tag.amount;
  }
  // The click holds a handle and not the reference, so a press after the panel is gone does
  // nothing.
  engine::Handle<Panel> h = panel.handleAs<Panel>();
  b.button->onClick.Subscribe(&panel, [h, action] {
    if (Panel* p = h.get()) action(*p);
  });
  return b.button;
}

// The unlock button and the level text share one place, (180, 20), because SetUnlockRow shows just
// one of them at a time. The text starts blank and gets its words there.
void BuildLockedFace(GameObject& card, Worker& w, int slot, Panel& panel) {
  const Look& l = TheLook();
  RectTransform* face = kit::Fill(card.world(), card, "Locked");
  GameObject& f = face->gameObject();
  w.locked = &f;
  w.unlockImage = Picture(f, "LockedPicture", Vec2(-230.0f, 20.0f), l.lockedPicture);
  engine::Button* unlock = Buy(
      f, "UnlockButton", "Unlock", "primary", Vec2(180.0f, 20.0f), panel,
      [slot](Panel& p) { p.OnUnlockPressed(slot); }, &w.unlockPrice);
  w.unlockButton = unlock;
  w.unlockAtLevelText = Caption(f, "UnlockAtLevelText", "", kit::TextRole::Body,
                                Vec2(440.0f, 140.0f), Vec2(180.0f, 20.0f));
}

// Lays out the face in the state of a worker at level 0: tier 1 and tier 2 tints, "Lvl 1" and "Lvl
// 2", and an empty bar. SetWorker and the animations change it from there.
void BuildUnlockedFace(GameObject& card, Worker& w, int slot, Panel& panel) {
  const Look& l = TheLook();
  RectTransform* face = kit::Fill(card.world(), card, "Unlocked");
  GameObject& f = face->gameObject();
  w.unlocked = &f;
  w.currentWorkerImage = Picture(f, "CurrentWorkerImage", Vec2(-270.0f, 80.0f), l.tiers[0]);
  w.nextWorkerImage = Picture(f, "NextWorkerImage", Vec2(270.0f, 80.0f), l.tiers[1]);
  // At rest a picture is 240 * 0.7 = 168 wide. When UpdateTier swells the next one to its full
  // 240, it spans 150 to 390 and just meets the bar's right edge at 150.
  for (auto* pic : {w.currentWorkerImage.get(), w.nextWorkerImage.get()})
    pic->transform().SetLocalScale(engine::Vec3(Panel::kPictureScale));
  w.currentLevelText = Caption(f, "CurrentLevelText", "Lvl 1", kit::TextRole::Heading,
                               Vec2(220.0f, 70.0f), Vec2(-270.0f, -55.0f));
  w.nextLevelText = Caption(f, "NextLevelText", "Lvl 2", kit::TextRole::Heading,
                            Vec2(220.0f, 70.0f), Vec2(270.0f, -55.0f));
  w.powerText = Caption(f, "PowerText", "Reach", kit::TextRole::Caption, Vec2(260.0f, 50.0f),
                        Vec2(0.0f, 150.0f));
  kit::KitBar bar = kit::MakeBar(f.world(), f, "Bar", Vec2(300.0f, 48.0f), "primary");
  bar.rect->SetAnchoredPosition(Vec2(0.0f, 80.0f));
  bar.fill->SetFillAmount(0.0f);
  w.bar = &bar.rect->gameObject();
  w.barFill = bar.fill;
  // The two buttons are 340 wide and centred at -185 and 185, which leaves 30 between them.
  w.upgradeButton = Buy(
      f, "UpgradeButton", "Upgrade", "primary", Vec2(-185.0f, -175.0f), panel,
      [slot](Panel& p) { p.OnUpgradePressed(slot); }, &w.upgradePrice);
  w.upgradeRVButton = Buy(
      f, "UpgradeRVButton", "Free", "video", Vec2(185.0f, -175.0f), panel,
      [slot](Panel& p) { p.OnRVUpgradePressed(slot); }, nullptr);
  w.fullyUpgradeText = Caption(f, "FullyUpgradeText", "Fully Upgraded", kit::TextRole::Heading,
                               Vec2(640.0f, 110.0f), Vec2(0.0f, -175.0f));
  // Shares the buttons' row, so it stays hidden until ShowFullyUpgraded takes the buttons away.
  w.fullyUpgradeText->gameObject().SetActive(false);
}

void BuildCard(GameObject& window, int slot, Panel& panel) {
  const Look& l = TheLook();
  // Slot 0 lands at 580 * 0.5 - 60 = 230 and slot 1 at -290 - 60 = -350. The shift of 60 down
  // keeps the upper card, whose top is at 500, clear of the title.
  float y = l.cardStep * (0.5f - static_cast<float>(slot)) - 60.0f;
  RectTransform* card = kit::MakePanel(window.world(), window, "Worker" + std::to_string(slot + 1),
                                       kCentre, l.cardSize, Vec2(0.0f, y), kit::PanelLook::Well());
  Worker& w = panel.workers[static_cast<size_t>(slot)];
  BuildLockedFace(card->gameObject(), w, slot, panel);
  BuildUnlockedFace(card->gameObject(), w, slot, panel);
  // Both faces fill the card, so one must be off; SetPanel picks the right one from the roster at
  // each opening.
  w.unlocked->SetActive(false);
}

}  // namespace

// Returns the panel closed, with its widgets and tints in place. Its manager handles, unlock
// levels and workersOn still hold their defaults, and building has to be set before Start, which
// subscribes to it.
WorkerShopPanel* BuildWorkerShopPanel(GameObject& canvas) {
  const Look& l = TheLook();
  engine::World& world = canvas.world();
  RectTransform* root = kit::Fill(world, canvas, "WorkerShopPanel");
  auto* panel = root->gameObject().AddComponent<WorkerShopPanel>();
  panel->SetChildBasedHierarchy(true);  // stays listening while hidden
  panel->workerSprites = l.tiers;
  RectTransform* content = kit::Fill(world, root->gameObject(), "Panel");
  // The backdrop covers the game and takes its taps.
  auto* backdrop = content->gameObject().AddComponent<engine::Image>();
  backdrop->SetSprite("white");
  backdrop->SetColor(kit::KitStyle::Get().Color("backdrop"));
  content->gameObject().AddComponent<engine::CanvasGroup>();
  RectTransform* window =
      kit::MakePanel(world, content->gameObject(), "Window", kCentre, l.windowSize);
  GameObject& win = window->gameObject();
  Caption(win, "Title", "Workers", kit::TextRole::Title, Vec2(700.0f, 110.0f),
          Vec2(0.0f, l.windowSize.y * 0.5f - 80.0f));
  kit::KitButton close = kit::MakeCloseButton(world, win);
  // Goes to HidePanel and not Hide, so that closing also restarts the camera and the steering.
  close.button->onClick.Subscribe(panel, [h = panel->handleAs<Panel>()] {
    if (Panel* p = h.get()) p->HidePanel();
  });
  for (int slot = 0; slot < Panel::kSlots; ++slot) BuildCard(win, slot, *panel);
  // Only the content is switched off; the root above it stays active, so the panel can still hear
  // the signal that opens it.
  content->gameObject().SetActive(false);
  return panel;
}

}  // namespace game
