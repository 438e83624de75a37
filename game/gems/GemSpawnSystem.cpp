/*
 * Turns gem rewards into either an immediate credit or a show of icons, while ledger_ records what
 * is still owed. A reward that goes to the popup becomes an Award entry, travels through
 * MoveGemToCenter and the popup's event, and comes back through AssignAward. That swaps it for a
 * Reserve, from which SpawnGems moves one gem at a time into Flight entries that LaunchGem
 * animates and Arrive credits. SettleAll and SettleBrokenFlights credit what can no longer be
 * counted on to land. Amounts are taken out of the ledger or zeroed before CreditNow, so none is
 * paid twice.
 */
#include "game/gems/GemSpawnSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/model/SavedKeys.h"
#include "game/economy/EconomyManager.h"
#include "game/model/Saturating.h"
#include "game/hub/UIManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Each landing sets the counter to the pulse scale; it stays there until SpawnGems sets the rest
// scale at the end of a shower.
constexpr float kCounterPulse = 1.2f;
constexpr float kCounterRest = 0.75f;

void PlaceLocal(GameObject& icon, Vec3 local) {
  engine::RectTransform::Require(icon).SetLocalPivotPosition(Vec2(local));
}

Vec3 LocalOf(GameObject& icon) {
  return Vec3(engine::RectTransform::Require(icon).localPivotPosition(), 0.0f);
}

// Moves an icon in its parent's space from where it is when the tween starts.
engine::TweenBuilder MoveLocal(engine::TweenManager& tweens, GameObject& icon, Vec3 to,
                               float seconds) {
  // Shared by both callbacks below: the second stores the starting place, the first reads it at
  // each step.
  auto from = std::make_shared<Vec3>(0.0f);
  engine::Handle<GameObject> h = icon.handle();
  return tweens.Custom(
      h, seconds,
      [h, from, to](float e) {
        if (GameObject* g = h.get()) PlaceLocal(*g, *from + (to - *from) * e);
      },
      [h, from] {
        if (GameObject* g = h.get()) *from = LocalOf(*g);
      });
}

}  // namespace

void GemSpawnSystem::Awake() {
  if (!Instance) Instance = this;
  // Kept as a copy, because CreditNow may need it when the economy no longer exists.
  if (EconomyManager* e = economy.get()) startingGems_ = e->initialGems;
}

void GemSpawnSystem::OnDestroy() {
  SettleAll();
  if (Instance == this) Instance = nullptr;
}

void GemSpawnSystem::OnDisable() {
  // Its timed tasks end now, and the flights could no longer be watched.
  SettleAll();
  // The task that would have cleared this has ended, and left set it would block later popups.
  showingAnimationSequence = false;
  // Reserves and a reward still on its way to the popup die with the tasks;
  // a reward the popup shows waits for its answer, which pays only the rest.
  std::erase_if(ledger_, [&](const Owed& o) {
    // SettleAll has already zeroed these amounts, so erasing the entries loses nothing; the order
    // of the two steps matters.
    return o.kind == Entry::Reserve || (o.kind == Entry::Award && !awardAtPopup_);
  });
  // A stale id would keep PopupAllowed refusing; it stays only while the popup's reward is still
  // in the ledger.
  if (!Find(awardId_)) awardId_ = 0;
}

void GemSpawnSystem::OnApplicationPause(bool paused) {
  // The process may be killed while paused: bank what is in the air.
  if (paused) SettleAll();
}

void GemSpawnSystem::OnApplicationQuit() { SettleAll(); }

void GemSpawnSystem::Update() {
  if (EconomyManager* e = economy.get()) startingGems_ = e->initialGems;
  SettleBrokenFlights();
}

// ---- The ledger ----

int GemSpawnSystem::Hold(Entry kind, engine::Handle<GameObject> icon, int64_t amount) {
  // Ids start at 1, so 0 can mean that no award waits. base keeps the original amount after
  // SettleAll has zeroed amount, which lets AssignAward work out what was already paid.
  Owed o;
  o.id = nextId_++;
  o.kind = kind;
  o.icon = icon;
  o.amount = std::max<int64_t>(0, amount);
  o.base = o.amount;
  ledger_.push_back(o);
  return o.id;
}

// The pointer goes into the ledger_ vector, so it must not be used after a Hold or Take, either of
// which can move the entries.
GemSpawnSystem::Owed* GemSpawnSystem::Find(int id) {
  for (Owed& o : ledger_)
    if (o.id == id) return &o;
  return nullptr;
}

// Gives 0 for an id that is unknown or already taken, so a second call for the same entry cannot
// pay again.
int64_t GemSpawnSystem::Take(int id) {
  auto it = std::find_if(ledger_.begin(), ledger_.end(), [&](const Owed& o) { return o.id == id; });
  if (it == ledger_.end()) return 0;
  int64_t amount = it->amount;
  ledger_.erase(it);
  return amount;
}

void GemSpawnSystem::SetLeg(int id, int tween) {
  if (Owed* o = Find(id)) o->tween = tween;
}

// Counts reserves and awards as well as flights: after 2 of 5 gems have launched and none has
// landed, the reserve's 3 and the flights' 1 each still make 5.
int64_t GemSpawnSystem::ValueInFlight() const {
  int64_t sum = 0;
  for (const Owed& o : ledger_) sum += o.amount;
  return sum;
}

void GemSpawnSystem::CreditNow(int64_t gems) {
  if (gems <= 0) return;
  if (EconomyManager* e = economy.get()) {
    e->AddGems(Saturate(gems));
    return;
  }
  // Only while the scene is torn down can the economy be gone before the
  // gems it is owed: they go straight into the saved balance.
  engine::Log::Warn("GemSpawnSystem: no economy for ", gems, " gems; saved directly");
  Saved<int> balance(world().store(), std::string(keys::kGems.name), startingGems_);
  balance.Set(SaturatingAdd(balance.Get(), Saturate(gems)));
}

// The amount is 0 when the flight was settled while in the air; the pulse and the haptic still
// play, but nothing is credited.
void GemSpawnSystem::Arrive(int id) {
  int64_t amount = Take(id);
  SetCounterScale(kCounterPulse);
  if (hooks.playHaptic) hooks.playHaptic(dropHapticTypeToUse);
  gemsLanded += amount;
  CreditNow(amount);
}

// A flight whose leg is no longer running was cancelled or lost its icon:
// its gem is credited now, and an icon left frozen on screen is hidden.
void GemSpawnSystem::SettleBrokenFlights() {
  if (ledger_.empty()) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  int64_t owed = 0;
  std::erase_if(ledger_, [&](const Owed& o) {
    // Awards and reserves have no icon and would look lost to the test below, so they are passed
    // over first.
    if (o.kind != Entry::Flight) return false;
    bool lost = !o.icon || (o.tween != 0 && !tweens.IsRunning(o.tween));
    if (!lost) return false;
    if (GameObject* icon = o.icon.get()) icon->SetActive(false);
    owed += o.amount;
    return true;
  });
  gemsCreditedAtOnce += owed;
  // Credited in one sum after the sweep, when the ledger no longer holds these entries.
  CreditNow(owed);
}

// Zeroes the entries but keeps them, so tasks and tweens still find their ids. A second call finds
// nothing left to pay.
void GemSpawnSystem::SettleAll() {
  int64_t owed = 0;
  // The icons keep flying as decoration; landing, they are worth nothing.
  for (Owed& o : ledger_) {
    owed += o.amount;
    o.amount = 0;
  }
  gemsCreditedAtOnce += owed;
  CreditNow(owed);
}

// ---- Rewards ----

int GemSpawnSystem::CurrentLevelGems() const {
  // A mastery reward is worth the current level's totalGems, or 0 without a manager or level data.
  GameManager* gm = gameManager.get();
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  return data ? data->totalGems : 0;
}

// With a limit of 10 s, a reward 8 s after the last popup is refused and one after 11 s may show.
// Until firstGemInField is set, the limit and the other conditions are skipped.
bool GemSpawnSystem::PopupAllowed() const {
  float since = static_cast<float>(world().time().time()) - timerAfterLastPopupDisappered;
  return (since > timeLimitToShowNextGemsPopup && !showingAnimationSequence && awardId_ == 0) ||
         !firstGemInField;
}

void GemSpawnSystem::SpawnFieldGemReward(Vec3 screenPoint) {
  gemSpawnedThroughField = true;
  SpawnMasteryGems(screenPoint);
}

void GemSpawnSystem::SpawnThirdStarGems(Vec3 interfacePoint) {
  gemSpawnedThroughField = false;
  SpawnMasteryGems(interfacePoint);
}

void GemSpawnSystem::SpawnMasteryGems(Vec3 spawnPoint) {
  float since = static_cast<float>(world().time().time()) - timerAfterLastPopupDisappered;
  engine::Log::Info("Gems Detection Time since Last Popup: ", since);
  engine::Log::Info("Gems Detection Time Limit: ", timeLimitToShowNextGemsPopup);
  // Copied because the member can be changed by another reward while the task below is waiting.
  bool fromField = gemSpawnedThroughField;
  int gems = fromField ? 1 : CurrentLevelGems();
  // awardId_ is tested again because the first-gem branch of PopupAllowed does not look at it, and
  // only one award can be tracked at a time.
  if (PopupAllowed() && awardId_ == 0) {
    engine::Log::Info("Gems Detection Show Popup");
    // Owed from now on: a stop before the popup answers pays the plain amount.
    awardId_ = Hold(Entry::Award, nullptr, gems);
    awardAtPopup_ = false;
    awardFromField = fromField;
    StartTask(MoveGemToCenter(spawnPoint, fromField, awardId_));
    firstGemInField = true;
    return;
  }
  engine::Log::Info(fromField ? "Gems Detection Add field gem without popup"
                              : "Gems Detection Add mastery gem without popup");
  gemsCreditedAtOnce += gems;
  CreditNow(gems);
}

// Takes 0.5 + 1.5 + 0.4 + 0.4 = 2.8 s from the reward to the popup. Without a gem parent there is
// no icon, but the waits and the popup still follow.
engine::Task GemSpawnSystem::MoveGemToCenter(Vec3 spawnPoint, bool fromField, int awardId) {
  co_await engine::WaitForSeconds(0.5);
  // During the half second before this, the pending awardId_ is what holds back another popup.
  showingAnimationSequence = true;
  // A field gem comes as a screen point and needs converting; a mastery point is already in the
  // gem parent's space.
  Vec3 local = fromField ? LocalOfScreen(spawnPoint) : Vec3(spawnPoint.x, spawnPoint.y, 0.0f);
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<GameObject> icon;
  if (GameObject* g = MakeIcon(local)) {
    icon = g->handle();
    tweens.Scale(icon, 1.5f, 0.8f);
    MoveLocal(tweens, *g, kCentre, 0.8f);
  }
  co_await engine::WaitForSeconds(1.5);
  if (icon) tweens.Scale(icon, 2.0f, 0.4f);
  co_await engine::WaitForSeconds(0.4);
  if (icon) tweens.Scale(icon, 0.0f, 0.4f);
  co_await engine::WaitForSeconds(0.4);
  if (GameObject* g = icon.get()) world().Destroy(g);
  Owed* award = Find(awardId);
  // Uses base, not amount: after a pause the amount is 0, yet the popup still has to offer the
  // whole plain reward.
  int gems = award ? static_cast<int>(award->base) : 0;
  UIManager* hub = ui.get();
  if (hub && !hub->EnableGemsPopup.empty()) {
    // Set before the event is raised, so that OnDisable keeps the award from the moment the popup
    // has it.
    awardAtPopup_ = true;
    hub->EnableGemsPopup.Raise(gems);
    co_return;
  }
  // No popup to ask: the plain reward flies in.
  AssignAward(gems);
}

int GemSpawnSystem::AwardWaiting() const {
  for (const Owed& o : ledger_)
    if (o.id == awardId_ && o.kind == Entry::Award) return static_cast<int>(o.base);
  return 0;
}

// If a pause credited a plain reward of 5 and the video then makes it 15, paid is 5 and the
// reserve gets 10. All 15 icons still fly, the first 10 worth one gem each and the last 5 worth
// nothing.
void GemSpawnSystem::AssignAward(int count) {
  Owed* award = Find(awardId_);
  // What a pause already credited of the plain reward is not paid again.
  int64_t paid = award ? award->base - award->amount : 0;
  // Erases the entry award points to, so paid is worked out before this and the pointer is only
  // tested for null afterwards.
  Take(awardId_);
  awardId_ = 0;
  if (!award && count > 0)
    engine::Log::Warn("GemSpawnSystem: ", count, " gems assigned with no reward waiting");
  int64_t value = std::max<int64_t>(0, count - paid);
  if (count <= 0) {
    // No shower follows that would clear the flag at its end.
    showingAnimationSequence = false;
    return;
  }
  int reserve = Hold(Entry::Reserve, nullptr, value);
  StartTask(SpawnGems(count, Vec3(0.0f), reserve));
}

// ---- The shower ----

void GemSpawnSystem::StartSpawnGems(int count, Vec3 spawnPoint) {
  if (count <= 0) return;
  // Held before the task starts, so a stop before the first icon still finds the gems owed.
  int reserve = Hold(Entry::Reserve, nullptr, count);
  StartTask(SpawnGems(count, spawnPoint, reserve));
}

engine::Task GemSpawnSystem::SpawnGems(int count, Vec3 spawnPoint, int reserveId) {
  for (int i = 0; i < count; ++i) {
    GameObject* g = MakeIcon(spawnPoint);
    if (!g) break;  // no container: the reserve pays the rest below
    // Looked up anew each round, since Hold and the waits can change the ledger.
    Owed* reserve = Find(reserveId);
    int64_t value = reserve ? std::min<int64_t>(1, reserve->amount) : 0;
    // What the flight takes leaves the reserve at the same time, so the total owed is unchanged. A
    // reserve emptied by SettleAll gives flights worth 0.
    if (reserve) reserve->amount -= value;
    // Not watched until its first leg starts; a stop meanwhile settles it.
    int flight = Hold(Entry::Flight, g->handle(), value);
    engine::Handle<GameObject> h = g->handle();
    co_await engine::EndOfFrame();
    // If the icon vanished during the wait, the flight keeps its entry and SettleBrokenFlights
    // credits it.
    if (GameObject* icon = h.get()) LaunchGem(flight, *icon);
  }
  int64_t rest = Take(reserveId);
  gemsCreditedAtOnce += rest;
  CreditNow(rest);
  // The last gem needs 0.2 + 1.0 = 1.2 s to land, so the counter shrinks back just after it.
  co_await engine::WaitForSeconds(1.4);
  SetCounterScale(kCounterRest);
  showingAnimationSequence = false;
}

// Flies in two legs: a short burst to a random place near the centre, then the way to the counter,
// which ends in Arrive. The callbacks hold handles because the system or the icon may be gone by
// the time they run.
void GemSpawnSystem::LaunchGem(int flightId, GameObject& icon) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<GemSpawnSystem> self = handleAs<GemSpawnSystem>();
  engine::Handle<GameObject> h = icon.handle();
  int leg =
      MoveLocal(tweens, icon, RandomInCircle(kShowerRadius), 0.2f).onComplete([self, h, flightId] {
        GemSpawnSystem* s = self.get();
        GameObject* g = h.get();
        if (!s || !g) return;
        engine::TweenManager& t = engine::Tween::Of(s->world());
        t.Scale(h, g->transform().localScale() * 1.6f, 0.8f);
        // The counter's place is read when this leg starts, not when the gem was launched.
        int fly = MoveLocal(t, *g, s->CounterPoint(), 1.0f)
                      .ease(engine::Ease::InBack)
                      .onComplete([self, h, flightId] {
                        if (GameObject* gem = h.get()) gem->SetActive(false);
                        if (GemSpawnSystem* m = self.get()) m->Arrive(flightId);
                      });
        // Must replace the finished first leg at once; otherwise the next Update would see a leg
        // no longer running and settle the flight as broken.
        s->SetLeg(flightId, fly);
      });
  SetLeg(flightId, leg);
}

// ---- Icons and places ----

GameObject* GemSpawnSystem::MakeIcon(Vec3 local) {
  GameObject* parent = gemParent.get();
  if (!parent) return nullptr;
  GameObject* icon = world().CreateObject("Gem", &parent->transform());
  icon->SetLayer(parent->layer());
  engine::RectTransform& rt = engine::RectTransform::Require(*icon);
  rt.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rt.SetSizeDelta(gemIconTemplate.size);
  auto* image = icon->AddComponent<engine::Image>();
  image->SetSprite(gemIconTemplate.sprite);
  image->SetColor(gemIconTemplate.color);
  PlaceLocal(*icon, local);
  // A fallback for icons that nothing else destroys; 6 s outlasts both the 2.3 s show at the
  // centre and the 1.2 s flight.
  world().Destroy(icon, kIconLifetime);
  return icon;
}

Vec3 GemSpawnSystem::LocalOfScreen(Vec3 screen) const {
  GameObject* parent = gemParent.get();
  if (!parent) return Vec3(0.0f);
  return Vec3(engine::RectTransform::Require(*parent).ScreenToLocalPoint(Vec2(screen)), 0.0f);
}

// Goes through screen space because the counter need not share the gem parent's space. Without a
// counter rect, the fixed destinationPosition is used.
Vec3 GemSpawnSystem::CounterPoint() const {
  GameObject* counter = destinationPositionTransform.get();
  auto* rt = counter ? counter->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return destinationPosition;
  return LocalOfScreen(Vec3(rt->LocalToScreenPoint(Vec2(0.0f)), 0.0f));
}

Vec3 GemSpawnSystem::RandomInCircle(float radius) {
  engine::Random& random = world().random();
  float angle = random.Range(0.0f, 2.0f * engine::kPi);
  // The square root spreads points evenly over the area: a value of 0.25 gives half the radius, 75
  // of 150, and that inner circle holds a quarter of the area.
  float r = radius * std::sqrt(random.Value());
  return Vec3(std::cos(angle) * r, std::sin(angle) * r, 0.0f);
}

void GemSpawnSystem::SetCounterScale(float scale) {
  if (GameObject* counter = destinationPositionTransform.get())
    counter->transform().SetLocalScale(Vec3(scale));
}

// Returns null without a template or when the template makes nothing. The position is set after
// the object has been made under its parent.
GameObject* GemSpawnSystem::SpawnFieldGem(const Vec3& position, engine::Transform* parent) {
  if (!fieldGemTemplate) return nullptr;
  GameObject* gem = fieldGemTemplate(world(), parent);
  if (!gem) return nullptr;
  gem->SetTag("Gem");
  gem->transform().SetPosition(position);
  return gem;
}

}  // namespace game
