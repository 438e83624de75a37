#include "game/visual/TweenScale.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/hub/UIManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/util/MissingLink.h"

namespace game {
namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
  return image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void TweenScale::Start() {
  engine::RectTransform* rt = RectOf(arrow);
  if (!rt) ReportMissingLink(*this, "TweenScale", "arrow widget");
  if (!ftue || !harvester) ReportMissingLink(*this, "TweenScale", "tutorial or harvester");
  if (rt) {
    defaultPos = rt->anchoredPosition();
    world()
        .system<engine::TweenManager>()
        .Scale(rt->gameObject().handle(), kPulseScale, kPulseSeconds)
        .loops(-1, engine::LoopType::PingPong);
  }
  if (UIManager* ui = hub.get()) {
    ui->moveArrowUpwards.Add(this, &TweenScale::MoveArrowUpwards);
    ui->moveArrowDownwards.Add(this, &TweenScale::MoveArrowDownwards);
    ui->resetFtuePosition.Add(this, &TweenScale::ResetArrow);
    subscribed_ = true;
  } else {
    ReportMissingLink(*this, "TweenScale", "UI event hub");
  }
  defaultYPosition = changeInYValue;
}

void TweenScale::OnDestroy() {
  UIManager* ui = hub.get();
  if (!ui || !subscribed_) return;
  ui->moveArrowUpwards.Remove(this, &TweenScale::MoveArrowUpwards);
  ui->moveArrowDownwards.Remove(this, &TweenScale::MoveArrowDownwards);
  ui->resetFtuePosition.Remove(this, &TweenScale::ResetArrow);
}

// Steps 1 to 3 point at the selling point, the upgrade station (a little
// beyond it) and the map; the arrow's sprite points down at rotation 0.
void TweenScale::Update() {
  FTUEManager* tutorial = ftue.get();
  engine::GameObject* player = harvester.get();
  if (!tutorial || !player) return;
  engine::GameObject* target = nullptr;
  engine::Vec3 shift(0.0f);
  if (tutorial->state == FTUEManager::kGoToSellingPoint) target = tutorial->shop;
  if (tutorial->state == FTUEManager::kGoToUpgradeStation) {
    target = tutorial->upgradeShop;
    shift.z = 1.0f;
  }
  if (tutorial->state == FTUEManager::kGoToMap) target = tutorial->map;
  if (!target) return;
  engine::Vec3 to = target->transform().position() + shift - player->transform().position();
  targ = engine::Vec3(to.x, 0.0f, to.z);
  float degrees = 90.0f + std::atan2(targ.z, targ.x) * 57.29578f;
  transform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, degrees));
}

void TweenScale::MoveArrowUpwards() {
  FTUEManager* tutorial = ftue.get();
  if (!tutorial || !tutorial->forirstTime || !callAnotherAnimation) return;
  MoveArrowTo(kUpY);
}

void TweenScale::MoveArrowDownwards() {
  if (!callAnotherAnimation) return;
  MoveArrowTo(kDownY);
}

void TweenScale::ResetArrow() {
  if (engine::RectTransform* rt = RectOf(arrow))
    rt->SetAnchoredPosition(engine::Vec2(0.0f, kResetY));
}

void TweenScale::MoveArrowTo(float y) {
  if (engine::RectTransform* rt = RectOf(arrow)) {
    engine::Handle<engine::RectTransform> h(rt);
    world().system<engine::TweenManager>().ValueTo(
        rt->gameObject().handle(), [h] { return h ? h->anchoredPosition().y : 0.0f; }, y,
        kMoveSeconds,
        [h](float v) {
          if (h) h->SetAnchoredPosition(engine::Vec2(h->anchoredPosition().x, v));
        });
  }
  // Hidden, the arrow has no cooling task to run (tasks need an active owner).
  if (isActiveAndEnabled()) StartTask(CoolDown());
}

// The cooling task ends with the component: without this the arrow would
// never move again after being hidden within half a second of a move.
void TweenScale::OnDisable() { callAnotherAnimation = true; }

// One move at a time: another asked for within half a second is dropped.
engine::Task TweenScale::CoolDown() {
  callAnotherAnimation = false;
  co_await engine::WaitForSeconds(kMoveSeconds);
  callAnotherAnimation = true;
}

}  // namespace game
