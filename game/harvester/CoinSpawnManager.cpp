/*
 * Keeps a ledger of what each flying coin is worth, apart from the tweens that move it. A sale
 * coin is entered with Hold, spreads out, then flies to the counter; SetLeg records the tween of
 * each leg, and Arrive removes the entry and credits it. Streams enter their whole amount first as
 * a reserve and move it coin by coin into flights. Update credits entries whose coin or tween has
 * gone, while a pause, quit, disable or destroy empties the ledger through SettleAll.
 */
#include "game/harvester/CoinSpawnManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyManager.h"
#include "game/hub/UIManager.h"
#include "game/model/Saturating.h"
#include "game/model/SavedKeys.h"
#include "game/ui/kit/KitCoin.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kSpreadSeconds = 0.2f;
constexpr float kSaleSpread = 70.0f;
constexpr float kStreamSpread = 50.0f;
constexpr float kMasterySpread = 250.0f;
// Both are absolute scales for the counter, not factors of its current one.
constexpr float kCounterPulse = 1.2f;
constexpr float kCounterRest = 0.75f;

}  // namespace

void CoinSpawnManager::Awake() {
  // The first manager created serves everyone.
  if (!instance) instance = this;
}

void CoinSpawnManager::NoteEconomy() {
  // The value is static, so the last starting balance seen outlives both the economy and this
  // manager, ready for CreditNow.
  if (EconomyManager* economy = economyManager.get()) startingCoins_ = economy->initialCoins;
}

void CoinSpawnManager::OnDestroy() {
  SettleAll();
  if (instance == this) instance = nullptr;
}

void CoinSpawnManager::OnDisable() {
  // Its timed tasks end now, and the flights could no longer be watched.
  SettleAll();
}

void CoinSpawnManager::OnApplicationPause(bool paused) {
  // The process may be killed while paused: bank what is in the air.
  if (paused) SettleAll();
}

void CoinSpawnManager::OnApplicationQuit() { SettleAll(); }

void CoinSpawnManager::Update() {
  NoteEconomy();
  SettleBrokenFlights();
}

int64_t CoinSpawnManager::ValueInFlight() const {
  int64_t sum = 0;
  for (const Flight& f : flights_) sum += f.amount;
  return sum;
}

// ---- The ledger ----

int CoinSpawnManager::Hold(engine::Handle<GameObject> coin, int64_t amount) {
  Flight f;
  f.id = nextFlight_++;
  f.coin = coin;
  // An empty handle marks a reserve. The flag keeps SettleBrokenFlights from taking it for a coin
  // that was destroyed.
  f.reserve = !coin;
  f.amount = std::max<int64_t>(0, amount);
  flights_.push_back(f);
  return f.id;
}

// The pointer leads into flights_, so adding or erasing an entry can invalidate it. Callbacks and
// tasks keep the id instead and look it up again.
CoinSpawnManager::Flight* CoinSpawnManager::FindFlight(int id) {
  for (Flight& f : flights_)
    if (f.id == id) return &f;
  return nullptr;
}

int CoinSpawnManager::TakeFromReserve(int reserveId, engine::Handle<GameObject> coin,
                                      int64_t amount) {
  Flight* reserve = FindFlight(reserveId);
  // A reserve of 30 asked for 50 gives 30. One that is gone or was emptied by SettleAll gives 0,
  // so the stream's later coins fly without paying twice.
  int64_t share = reserve ? std::min(reserve->amount, amount) : 0;
  // Must come before Hold, whose push_back may move the entries and leave this pointer dangling.
  if (reserve) reserve->amount -= share;
  return Hold(coin, share);
}

void CoinSpawnManager::SettleReserve(int reserveId) {
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [&](const Flight& f) { return f.id == reserveId; });
  if (it == flights_.end()) return;
  int64_t rest = it->amount;
  // Erased before the credit, so nothing that runs during the credit can find this reserve and pay
  // it again.
  flights_.erase(it);
  Credit(rest);
}

void CoinSpawnManager::SetLeg(int flightId, int tween) {
  if (Flight* f = FindFlight(flightId)) f->tween = tween;
}

void CoinSpawnManager::Arrive(int flightId, bool punch) {
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [&](const Flight& f) { return f.id == flightId; });
  // A flight that was already settled and erased gives no pulse, haptic or coins. One that
  // SettleAll only emptied still pulses, and Credit ignores its zero.
  if (it == flights_.end()) return;
  int64_t amount = it->amount;
  flights_.erase(it);
  if (punch) SetCounterScale(kCounterPulse);
  if (hooks.playHaptic) hooks.playHaptic(dropHapticTypeToUse);
  Credit(amount);
}

void CoinSpawnManager::Credit(int64_t amount) { CreditNow(world(), economyManager.get(), amount); }

void CoinSpawnManager::CreditNow(engine::World& world, EconomyManager* economy, int64_t amount) {
  // Zero is routine here: coins emptied by SettleAll still arrive.
  if (amount <= 0) return;
  if (economy) {
    economy->AddCoins(Saturate(amount));
    return;
  }
  // Only while the scene is torn down can the economy be gone before the
  // coins it is owed: then they go straight into the saved balance, which
  // reads as the starting balance while it was never saved.
  if (!startingCoins_) {
    engine::Log::Warn("CoinSpawnManager: no economy ever seen for ", amount, " coins");
    return;
  }
  Saved<int> coins(world.store(), std::string(keys::kCoins.name), *startingCoins_);
  coins.Set(SaturatingAdd(coins.Get(), Saturate(amount)));
}

// A flight whose leg is no longer running was cancelled or lost its coin:
// its value is credited now, and a coin left frozen on screen is hidden.
void CoinSpawnManager::SettleBrokenFlights() {
  if (flights_.empty()) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  std::vector<Flight> broken;
  std::erase_if(flights_, [&](const Flight& f) {
    // A reserve is never lost. A coin is lost when its object is gone or when its recorded leg has
    // stopped; a tween of 0 means it is resting, and then only the object counts.
    bool lost = !f.reserve && (!f.coin || (f.tween != 0 && !tweens.IsRunning(f.tween)));
    if (!lost) return false;
    broken.push_back(f);
    return true;
  });
  // Credited after erase_if has finished, so whatever a credit sets off cannot touch flights_
  // while it is being rearranged.
  for (const Flight& f : broken) {
    if (GameObject* coin = f.coin.get()) coin->SetActive(false);
    Credit(f.amount);
  }
}

void CoinSpawnManager::SettleAll() {
  int64_t owed = 0;
  // The coins keep flying as decoration; arriving, they are worth nothing.
  for (Flight& f : flights_) {
    owed += f.amount;
    // Emptied rather than erased, so running legs and streams still find their entries. A second
    // call, as when a disable is followed by a destroy, owes nothing more.
    f.amount = 0;
  }
  Credit(owed);
}

// ---- Screen positions ----

void CoinSpawnManager::PlaceAt(GameObject& coin, Vec3 screen) {
  engine::RectTransform& rt = engine::RectTransform::Require(coin);
  if (engine::RectTransform* parent = rt.parentRect())
    rt.SetLocalPivotPosition(parent->ScreenToLocalPoint(Vec2(screen)));
}

Vec3 CoinSpawnManager::ScreenOf(GameObject& coin) {
  engine::RectTransform& rt = engine::RectTransform::Require(coin);
  Vec2 p = rt.LocalToScreenPoint(Vec2(0.0f));
  return Vec3(p, 0.0f);
}

Vec3 CoinSpawnManager::SpawnScreenPoint() const {
  GameObject* spawn = sellingSpawnPoint.get();
  engine::Camera* camera = engine::Camera::main(world());
  // Without a spawn point or a main camera the coin starts from the middle of the container.
  if (!spawn || !camera) return ScreenCentre();
  Vec3 p = camera->WorldToScreenPoint(spawn->transform().position());
  return Vec3(p.x, p.y, 0.0f);
}

Vec3 CoinSpawnManager::CounterScreenPoint() const {
  if (GameObject* counter = destinationPositionTransform.get())
    if (counter->GetComponent<engine::RectTransform>()) return ScreenOf(*counter);
  return destinationPosition;
}

Vec3 CoinSpawnManager::ScreenCentre() const {
  GameObject* parent = coinsParent.get();
  if (!parent) return Vec3(0.0f);
  engine::Rect r = engine::RectTransform::Require(*parent).screenRect();
  Vec2 c = r.center();
  return Vec3(c, 0.0f);
}

Vec3 CoinSpawnManager::RandomInCircle(float radius) {
  engine::Random& random = world().random();
  float angle = random.Range(0.0f, 2.0f * engine::kPi);
  // The square root spreads points evenly over the disc. With radius 70, a draw of 0.25 gives 35,
  // so a quarter of the points fall within half the radius, which is a quarter of the area.
  float r = radius * std::sqrt(random.Value());
  return Vec3(std::cos(angle) * r, std::sin(angle) * r, 0.0f);
}

void CoinSpawnManager::SetCounterScale(float scale) {
  if (GameObject* counter = destinationPositionTransform.get())
    counter->transform().SetLocalScale(Vec3(scale));
}

// ---- Coins ----

GameObject* CoinSpawnManager::MakeCoin(const CoinLook& look, Vec3 screen) {
  GameObject* parent = coinsParent.get();
  // Callers must handle null, because the value of a coin that was not made is still owed.
  if (!parent) return nullptr;
  GameObject* coin = world().CreateObject("Coin", &parent->transform());
  coin->SetLayer(parent->layer());
  engine::RectTransform& rt = engine::RectTransform::Require(*coin);
  rt.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rt.SetSizeDelta(look.size);
  // The coin's face and rim are its children: its group fades them together.
  coin->AddComponent<engine::CanvasGroup>();
  // Coins thrown together turn out of step, without a draw from the game's dice.
  float phase = std::fmod(std::fabs(screen.x * 0.013f + screen.y * 0.007f), 1.0f);
  // For a coin at (100, 200) the sum is 1.3 + 1.4 = 2.7, so the phase is 0.7.
  kit::PaintCoin(world(), rt, look.color, phase);
  PlaceAt(*coin, screen);
  // A sale coin needs 0.2 + 0.25 + 0.8 = 1.25 s, well within this limit. A coin destroyed before
  // it arrives is still paid by SettleBrokenFlights.
  world().Destroy(coin, kCoinLifetime);
  return coin;
}

namespace {

// Moves a screen-space coin from where it is when the tween starts.
engine::TweenBuilder MoveOnScreen(engine::TweenManager& tweens, GameObject& coin, Vec3 to,
                                  float seconds, void (*place)(GameObject&, Vec3),
                                  Vec3 (*where)(GameObject&)) {
  // Both callbacks outlive this call and share the start position: one writes it when the tween
  // starts, after any delay, and the other reads it at each step.
  auto from = std::make_shared<Vec3>(0.0f);
  engine::Handle<GameObject> h = coin.handle();
  return tweens.Custom(
      h, seconds,
      [h, from, to, place](float e) {
        if (GameObject* c = h.get()) place(*c, *from + (to - *from) * e);
      },
      [h, from, where] {
        if (GameObject* c = h.get()) *from = where(*c);
      });
}

void FadeTo(engine::TweenManager& tweens, GameObject& coin, float alpha, float seconds,
            float delay) {
  auto* group = coin.GetComponent<engine::CanvasGroup>();
  if (!group) return;
  // The callbacks hold a handle because the coin can be destroyed while the fade waits or runs.
  engine::Handle<engine::CanvasGroup> g = group->handleAs<engine::CanvasGroup>();
  tweens
      .ValueTo(
          coin.handle(), [g] { return g ? g->alpha() : 1.0f; }, alpha, seconds,
          [g](float a) {
            if (engine::CanvasGroup* cg = g.get()) cg->SetAlpha(a);
          })
      .delay(delay);
}

}  // namespace

void CoinSpawnManager::SendToCounter(int flightId, GameObject& coin, float flyScale,
                                     float flySeconds, float delay, bool fadeIn) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  // Must come before the new tweens are added, or it would cancel them too. It also ends a spread
  // still running; SetLeg below then replaces the old id before Update can take the flight for
  // broken.
  tweens.CancelAll(coin.handle());
  // The factor applies to the present scale: 1.3 grows a sale coin, 0.7 shrinks a mastery coin. A
  // flight without delay scales at once.
  tweens.Scale(coin.handle(), coin.transform().localScale() * flyScale, 0.8f)
      .delay(delay == 0.0f ? 0.0f : 0.15f);
  if (fadeIn) FadeTo(tweens, coin, 1.0f, 0.5f, 0.1f);
  engine::Handle<CoinSpawnManager> self = handleAs<CoinSpawnManager>();
  engine::Handle<GameObject> h = coin.handle();
  // The counter's position is read once here, so a counter that moves later is not followed.
  // InBack drives e below 0 at first, which draws the coin back a little before it shoots off.
  int leg = MoveOnScreen(tweens, coin, CounterScreenPoint(), flySeconds, &PlaceAt, &ScreenOf)
                .ease(engine::Ease::InBack)
                .delay(delay)
                .onComplete([self, h, flightId] {
                  // Hiding does not depend on the manager, so the coin vanishes even if the
                  // manager is gone. The timed destroy from MakeCoin removes it later.
                  if (GameObject* c = h.get()) c->SetActive(false);
                  if (CoinSpawnManager* m = self.get()) m->Arrive(flightId, true);
                });
  SetLeg(flightId, leg);
}

void CoinSpawnManager::Launch(int flightId, GameObject& coin, float radius, float flyScale,
                              float flySeconds, bool fadeIn) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<CoinSpawnManager> self = handleAs<CoinSpawnManager>();
  engine::Handle<GameObject> h = coin.handle();
  Vec3 spot = ScreenOf(coin) + RandomInCircle(radius);
  int leg = MoveOnScreen(tweens, coin, spot, kSpreadSeconds, &PlaceAt, &ScreenOf)
                .onComplete([self, h, flightId, flyScale, flySeconds, fadeIn] {
                  CoinSpawnManager* m = self.get();
                  GameObject* c = h.get();
                  // If the coin is gone the chain stops here, and the flight, its leg no longer
                  // running, is credited by the next Update.
                  if (m && c) m->SendToCounter(flightId, *c, flyScale, flySeconds, 0.25f, fadeIn);
                });
  SetLeg(flightId, leg);
}

void CoinSpawnManager::StartSpawnSellingCoins(int amount) {
  GameObject* coin = MakeCoin(sellingCoinTemplate, SpawnScreenPoint());
  if (!coin) {
    // With no container there is no flight, so the sale pays at once.
    Credit(amount);
    return;
  }
  int flight = Hold(coin->handle(), amount);
  Launch(flight, *coin, kSaleSpread, 1.3f, 0.8f, false);
}

void CoinSpawnManager::SpawnLastSellingCoin(int coinAmount, int total) {
  // Only coinAmount is credited; total is just the number shown, since the earlier coins of the
  // sale carry their own worth.
  if (coinAmount > 0) StartSpawnSellingCoins(coinAmount);
  if (total > 0) {
    totalSellingAmount = total;
    StartTask(FadingText(total));
  }
}

engine::Task CoinSpawnManager::FadingText(int total) {
  co_await engine::WaitForSeconds(kFadingTextDelay);
  if (UIManager* ui = uiManager.get()) ui->triggerFadingCoinText.Raise(total);
  SetCounterScale(kCounterRest);
}

void CoinSpawnManager::StartSpawnFactoryCoins(float secondsPerCoin, int count, int amount,
                                              Vec3 position) {
  if (count <= 0 || !coinsParent) {
    // Nothing to fly: the amount is still owed.
    Credit(amount);
    return;
  }
  // The whole amount enters the ledger before the first coin exists, so a pause in mid-stream
  // credits the unreleased coins as well.
  int reserve = Hold(nullptr, amount);
  StartTask(FactoryCoins(secondsPerCoin, count, reserve, position, amount));
}

engine::Task CoinSpawnManager::FactoryCoins(float secondsPerCoin, int count, int reserveId,
                                            Vec3 position, int amount) {
  // Each coin carries the whole part of an equal share; the last one carries
  // what is left, so the coins add up to the amount.
  int64_t share = amount / count;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  for (int i = 0; i < count; ++i) {
    GameObject* coin = MakeCoin(sellingCoinTemplate, position);
    if (!coin) break;  // the container went away: the reserve pays the rest below
    bool last = i == count - 1;
    Flight* reserve = FindFlight(reserveId);
    // For 10 coins' worth over 3 coins the values are 3, 3 and 4. With 2 over 5, the first four
    // carry 0 and the last carries 2.
    int64_t value = last && reserve ? reserve->amount : share;
    int flight = TakeFromReserve(reserveId, coin->handle(), value);
    // Starts invisible; SendToCounter fades it in, so the spread itself is not seen.
    if (auto* group = coin->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
    engine::Handle<CoinSpawnManager> self = handleAs<CoinSpawnManager>();
    // Resting between its spread and its flight, the coin is watched only
    // for being destroyed.
    SetLeg(flight, MoveOnScreen(tweens, *coin, position + RandomInCircle(kStreamSpread),
                                kSpreadSeconds, &PlaceAt, &ScreenOf)
                       .onComplete([self, flight] {
                         // Without this reset, Update would find a finished tween and credit the
                         // coin while it still rests.
                         if (CoinSpawnManager* m = self.get()) m->SetLeg(flight, 0);
                       }));
    // The coin may be destroyed during the wait, so it is reached through the handle afterwards,
    // not through the old pointer.
    engine::Handle<GameObject> h = coin->handle();
    co_await engine::WaitForSeconds(secondsPerCoin);
    if (GameObject* c = h.get()) SendToCounter(flight, *c, 1.3f, 0.8f, 0.25f, true);
    // A coin gone before it left is settled by the next Update.
  }
  // After a full run the reserve is already at 0 and is just dropped; after an early break this
  // pays what is left.
  SettleReserve(reserveId);
  co_await engine::WaitForSeconds(kFadingTextDelay);
  if (UIManager* ui = uiManager.get()) ui->triggerFadingCoinText.Raise(amount);
  SetCounterScale(kCounterRest);
}

void CoinSpawnManager::SpawnMasteryCoins(int count, Vec3 position, int total, int rest) {
  rest = std::max(rest, 0);
  if (count <= 0 || !coinsParent) {
    Credit(int64_t{total} + rest);
    return;
  }
  amountPerCoin = total / count;
  // A total of 100 over 8 coins gives 12 each, and a rest of 4 brings the reserve to 100. The
  // factor is widened first, so the product cannot overflow an int.
  int reserve = Hold(nullptr, int64_t{amountPerCoin} * count + rest);
  StartTask(MasteryCoins(count, position, reserve, rest));
}

engine::Task CoinSpawnManager::MasteryCoins(int count, Vec3 position, int reserveId, int rest) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  co_await engine::WaitForSeconds(0.35);
  Vec3 centre = ScreenCentre();
  // This coin is only for show and has no ledger entry, so losing it costs nothing. The handle is
  // checked after each wait, as the coin may go in between.
  if (GameObject* intro = MakeCoin(coinsTemplate, position)) {
    tweens.Scale(intro->handle(), 2.0f, 0.8f);
    MoveOnScreen(tweens, *intro, centre, 0.8f, &PlaceAt, &ScreenOf);
    engine::Handle<GameObject> h = intro->handle();
    co_await engine::WaitForSeconds(1.3);
    if (h) tweens.Scale(h, 2.0f, 0.4f);
    co_await engine::WaitForSeconds(0.4);
    if (h) tweens.Scale(h, 0.0f, 0.4f);
    co_await engine::WaitForSeconds(0.4);
    if (GameObject* c = h.get()) world().Destroy(c);
  }
  for (int i = 0; i < count; ++i) {
    GameObject* coin = MakeCoin(coinsTemplate, centre);
    // SettleReserve below pays for the coins that could not be made.
    if (!coin) break;
    // Not watched until its first leg starts; a stop meanwhile settles it.
    int64_t value = int64_t{amountPerCoin} + (i == count - 1 ? rest : 0);
    int flight = TakeFromReserve(reserveId, coin->handle(), value);
    engine::Handle<GameObject> h = coin->handle();
    // One coin is released per frame, so the burst unrolls over as many frames as there are coins.
    co_await engine::EndOfFrame();
    GameObject* c = h.get();
    // Its flight is already entered, so Update credits it once the coin is found gone.
    if (!c) continue;
    engine::Handle<CoinSpawnManager> self = handleAs<CoinSpawnManager>();
    Vec3 spot = centre + RandomInCircle(kMasterySpread);
    int leg = MoveOnScreen(tweens, *c, spot, kSpreadSeconds, &PlaceAt, &ScreenOf)
                  .onComplete([self, h, flight] {
                    CoinSpawnManager* m = self.get();
                    GameObject* coin = h.get();
                    // Unlike the other coins, these leave for the counter straight after the
                    // spread, without a pause.
                    if (m && coin) m->SendToCounter(flight, *coin, 0.7f, 1.0f, 0.0f, false);
                  });
    SetLeg(flight, leg);
  }
  SettleReserve(reserveId);
  co_await engine::WaitForSeconds(1.4);
  SetCounterScale(kCounterRest);
}

void CoinSpawnManager::AddCoins(int total) {
  if (UIManager* ui = uiManager.get()) ui->triggerFadingCoinText.Raise(total);
  // Goes past the ledger, so this amount never shows in ValueInFlight.
  Credit(total);
  if (GameObject* counter = destinationPositionTransform.get())
    engine::Tween::Of(world()).PunchScale(counter->handle(), 0.2f, 0.5f);
}

}  // namespace game
