/*
 * Turns the running scene and the saved store into plain answers for the harvest bot: ground
 * rectangles and points, screen points to tap, counts, prices and offers. Small private lookups
 * lead from the game manager to the harvester, its cart or the current level, and are made afresh
 * on each call. A missing manager or object gives an empty, zero, false or default answer instead
 * of an error. Handles to buttons and to the worker objects are kept between calls, as searching
 * for them is costly. Offers name their buttons by a path, which ButtonPoint turns into a tap
 * position.
 */
#include "game/bot/GameHarvestView.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "game/model/SavedKeys.h"
#include "game/model/Upgrade.h"
#include "game/offers/IAPManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/ui/powerups/PowerUpUIPanel.h"
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"
#include "game/ui/workers/WorkerShopPanel.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerUpgradeManager.h"
#include "game/workers/WorkerUpgradeSystem.h"
#include "game/world/HarvesterModel.h"
#include "game/world/RunningManagers.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Drops the height. In the ground points and rectangles made here, y therefore stands for the
// world's z.
Vec2 Ground(const Vec3& p) { return {p.x, p.z}; }

// Takes null so that callers can pass a lookup's result straight in; no object or no collider
// gives nullopt. The rectangle comes from the collider's bounds, so it lies along the axes
// whichever way the object is turned.
std::optional<GroundRect> RectOf(const engine::GameObject* go) {
  const engine::Collider* c = go ? go->GetComponent<engine::Collider>() : nullptr;
  if (!c) return std::nullopt;
  engine::Bounds b = c->bounds();
  return GroundRect{Ground(b.min), Ground(b.max)};
}

// The header's mesh in the harvester's own space.
std::optional<engine::Bounds> HeaderBounds(const engine::GameObject& harvester) {
  std::string path = std::string(harvester_parts::kCutterHead) + "/" +
                     harvester_parts::kWheelWidth + "/" + harvester_parts::kCenterMount;
  const engine::Transform* header = harvester.transform().Find(path);
  const auto* renderer =
      header ? header->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh()) return std::nullopt;
  // The mesh's bounds are in the header's space. Going up to the world and back down into the
  // harvester cancels the harvester's own position and heading, so the width along x does not
  // change as it turns.
  return renderer->mesh()->bounds().Transformed(harvester.transform().worldToLocalMatrix() *
                                                header->localToWorldMatrix());
}

// Whether `t` and its parents end with the names of `path`, last first.
bool EndsWithPath(const engine::Transform& t, std::string_view path) {
  // Compares from the last name upwards. For "Worker1/Locked/UnlockButton" the transform must be
  // named UnlockButton, its parent Locked and its grandparent Worker1; whatever lies above that
  // does not matter.
  const engine::Transform* at = &t;
  while (!path.empty()) {
    // The path has more names left than the transform has parents.
    if (!at) return false;
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->gameObject().name() != name) return false;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    at = at->parent();
  }
  return true;
}

}  // namespace

// Looked up on each call and not kept, since the view outlives a scene reload.
const GameManager* GameHarvestView::manager() const { return FindRunningManagers().game; }

const engine::GameObject* GameHarvestView::harvester() const {
  const GameManager* gm = manager();
  return gm ? gm->GetPlayerController() : nullptr;
}

// The current level's object changes as levels go by, so callers should not hold on to it.
const engine::GameObject* GameHarvestView::level() const {
  const GameManager* gm = manager();
  const LevelController* lc = gm ? gm->GetLevelController() : nullptr;
  return lc ? lc->GetCurrentLevelObject() : nullptr;
}

int GameHarvestView::StoredInt(const std::string& key, int fallback) const {
  // Bound as const so that nothing but the store's reading methods can be called here.
  const engine::KeyValueStore& store = world_.store();
  return store.GetInt(key, fallback);
}

float GameHarvestView::Time() const { return world_.time().time(); }

// True when the steering component is enabled, the stick is shown and no level is loading. The
// session also waits for this before it closes a level's line.
bool GameHarvestView::CanSteer() const {
  const GameManager* gm = manager();
  const engine::GameObject* h = harvester();
  if (!gm || !h) return false;
  const auto* steering = h->GetComponent<JoystickMovement>();
  const engine::VirtualJoystick* stick = gm->GetJoystick();
  return steering && steering->isActiveAndEnabled() && stick &&
         stick->gameObject().activeInHierarchy() && !gm->isLoadingNextLevel;
}

// The counterpart of CanSteer: the stick is shown but the steering component is off. It gives the
// point to touch, and the two cannot both hold at one moment, as they ask the opposite of the same
// component.
std::optional<Vec2> GameHarvestView::IdleStickPoint() const {
  const GameManager* gm = manager();
  const engine::GameObject* h = harvester();
  if (!gm || !h || gm->isLoadingNextLevel) return std::nullopt;
  const auto* steering = h->GetComponent<JoystickMovement>();
  const engine::VirtualJoystick* stick = gm->GetJoystick();
  if (!steering || steering->isActiveAndEnabled() || !stick ||
      !stick->gameObject().activeInHierarchy())
    return std::nullopt;
  const auto* rt = stick->gameObject().GetComponent<engine::RectTransform>();
  if (!rt) return std::nullopt;
  engine::Rect r = rt->rect();
  // The middle in the rectangle's own coordinates: with x at -100 and a width of 200 it is 0. It
  // is then converted to the screen, where taps are placed.
  return rt->LocalToScreenPoint(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
}

// The origin is also the answer when there is no harvester, so check CanSteer before relying on
// it.
Vec2 GameHarvestView::HarvesterPosition() const {
  const engine::GameObject* h = harvester();
  return h ? Ground(h->transform().position()) : Vec2(0.0f);
}

Vec2 GameHarvestView::HarvesterForward() const {
  const engine::GameObject* h = harvester();
  Vec2 f = h ? Ground(h->transform().forward()) : Vec2(0.0f, 1.0f);
  float length = glm::length(f);
  // Flattening shortens the direction when the harvester tilts, so it is brought back to length 1:
  // (0.6, 0.8, 0) becomes (0.6, 0), then (1, 0). Close to zero there is no usable heading and
  // dividing would blow up, so +z is returned.
  return length > 1e-4f ? f / length : Vec2(0.0f, 1.0f);
}

Vec2 GameHarvestView::HarvesterHalfSize() const {
  const engine::GameObject* h = harvester();
  const auto* box = h ? h->GetComponent<engine::BoxCollider>() : nullptr;
  // Half the collider's x and z sizes: 1.6 by 2.4 gives 0.8 by 1.2, the same figures used when
  // there is no box.
  return box ? Ground(box->size()) * 0.5f : Vec2(0.8f, 1.2f);
}

// Gives the box only if it is a trigger; a solid one is treated as none. CutterLead and
// CutterWidth both ask here, so they agree on whether the trigger or the model is measured.
const engine::BoxCollider* GameHarvestView::cutterBox() const {
  const engine::GameObject* h = harvester();
  const auto* cutter = h ? h->GetComponentInChildren<GrassCutter>() : nullptr;
  const auto* box = cutter ? cutter->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
  return box && box->isTrigger() ? box : nullptr;
}

// Where the cutter's trigger cuts; without one, the model's cutter head.
float GameHarvestView::CutterLead() const {
  const engine::GameObject* h = harvester();
  if (!h) return 0.0f;
  // The box's centre goes to the world and then into the harvester's space, where z is the
  // distance ahead whatever the heading.
  if (const engine::BoxCollider* box = cutterBox())
    return h->transform().InverseTransformPoint(box->transform().TransformPoint(box->center())).z;
  const engine::Transform* head = h->transform().Find(harvester_parts::kCutterHead);
  return head ? head->localPosition().z : 0.0f;
}

float GameHarvestView::CutterWidth() const {
  const engine::GameObject* h = harvester();
  if (!h) return 0.0f;
  // The size is in the box's own units, so its world scale is applied: a size of 2 at scale 1.5
  // cuts 3 wide. Without the trigger the header mesh is measured, and failing that the full width
  // of the body.
  if (const engine::BoxCollider* box = cutterBox())
    return box->size().x * box->transform().lossyScale().x;
  std::optional<engine::Bounds> header = HeaderBounds(*h);
  return header ? header->size().x : HarvesterHalfSize().x * 2.0f;
}

std::optional<GroundRect> GameHarvestView::Platform() const {
  return RectOf(world_.Find("PlatformDeck"));
}

std::optional<GroundRect> GameHarvestView::Link() const { return RectOf(world_.Find("Ground")); }

std::optional<GroundRect> GameHarvestView::Field() const {
  const engine::GameObject* l = level();
  // Searched under the current level's object, not the whole world, so the answer belongs to the
  // level being played.
  const engine::Transform* ground = l ? l->transform().Find("LevelGround") : nullptr;
  return RectOf(ground ? &ground->gameObject() : nullptr);
}

// Found by tag, unlike the platform and the link, which are found by name. Renaming or retagging
// these scene objects makes the answer nullopt.
std::optional<GroundRect> GameHarvestView::SellingPoint() const {
  return RectOf(world_.FindWithTag("SellingPoint"));
}

// Appends to `out` without clearing it, so a caller that reuses its vector must empty it first.
void GameHarvestView::StandingPieces(std::vector<Vec2>& out) const {
  const engine::GameObject* l = level();
  if (!l) return;
  std::vector<engine::Particle> pieces;
  for (const engine::ParticleSystem* ps : l->GetComponentsInChildren<engine::ParticleSystem>()) {
    // One buffer serves all the patches. Emptying it keeps one patch's pieces from being placed
    // again through the next patch's transform.
    pieces.clear();
    ps->GetParticles(pieces);
    // Particle positions are taken as local to their patch: in an unturned, unscaled patch at (10,
    // 0, 5), a piece at (1, 0, 2) stands at ground point (11, 7).
    for (const engine::Particle& p : pieces)
      out.push_back(Ground(ps->transform().TransformPoint(p.position)));
  }
}

// Adds up the systems' own counts without copying a particle, so it is the cheaper call when
// positions are not needed. No level also gives 0, so 0 alone does not prove a cleared field.
int GameHarvestView::StandingPieceCount() const {
  const engine::GameObject* l = level();
  int count = 0;
  if (l)
    for (const engine::ParticleSystem* ps : l->GetComponentsInChildren<engine::ParticleSystem>())
      count += ps->particleCount();
  return count;
}

// Cart, ItemsSoldThisLevel and CartCapacity go through this check, so they agree on whether there
// is a cart.
const PlayerController* GameHarvestView::cart() const {
  const engine::GameObject* h = harvester();
  const auto* player = h ? h->GetComponent<PlayerController>() : nullptr;
  // A cart without room is no cart: it could neither fill nor empty.
  return player && player->GetCapacity() > 0 ? player : nullptr;
}

std::optional<CartState> GameHarvestView::Cart() const {
  const PlayerController* player = cart();
  if (!player) return std::nullopt;
  const PowerUpManager* powerUps = FindRunningManagers().powerUps;
  return CartState{player->GetTrunckFilledPercentage(), player->IsTrunkFilled(),
                   powerUps && powerUps->isInfiniteCapacityActive};
}

// Read from the store, so it needs no game manager; the key's own default stands in until a level
// is saved.
int GameHarvestView::Level() const {
  return StoredInt(std::string(keys::kLevel.name), keys::kLevel.fallback);
}

// A per-level counter that falls back at a new level. The session turns it into a running sum by
// adding differences.
int GameHarvestView::PiecesCutThisLevel() const {
  const GameManager* gm = manager();
  return gm ? gm->meshCollided : 0;
}

// Before a balance is stored, the economy's starting amount is passed as the default. With a plain
// zero, the first save of the starting coins would look like earnings to the session.
int GameHarvestView::Coins() const {
  const EconomyManager* economy = FindRunningManagers().economy;
  return StoredInt(std::string(keys::kCoins.name),
                   economy ? economy->initialCoins : keys::kCoins.fallback);
}

// Nullopt means no cart, while 0 means a cart that has sold nothing yet; the summary words the two
// differently.
std::optional<int> GameHarvestView::ItemsSoldThisLevel() const {
  const PlayerController* player = cart();
  return player ? std::optional<int>(player->ItemsSoldSinceLevelStart()) : std::nullopt;
}

int GameHarvestView::Gems() const {
  const EconomyManager* economy = FindRunningManagers().economy;
  return StoredInt(std::string(keys::kGems.name),
                   economy ? economy->initialGems : keys::kGems.fallback);
}

bool GameHarvestView::LevelUnlocked() const {
  const GameManager* gm = manager();
  return gm && gm->CheckIfLevelUnlocked();
}

bool GameHarvestView::BonusLevel() const {
  const GameManager* gm = manager();
  return gm && gm->IsBonusLevel();
}

std::optional<GroundRect> GameHarvestView::NextLevelSpot() const {
  return RectOf(world_.Find("NextLevelSpot"));
}

std::optional<GroundRect> GameHarvestView::UpgradeStation() const {
  return RectOf(world_.FindWithTag("UpgradeStation"));
}

const std::vector<engine::Handle<engine::Button>>& GameHarvestView::Buttons() const {
  constexpr int64_t kRefreshFrames = 30;
  int64_t frame = world_.time().frameCount();
  // Searches on the first call (-1), when the frame counter has gone backwards, and after 30
  // frames: a list made at frame 100 serves through 129 and is renewed at 130. A new button can
  // thus go unseen for up to that long.
  if (buttonsFrame_ < 0 || frame < buttonsFrame_ || frame - buttonsFrame_ >= kRefreshFrames) {
    buttons_.clear();
    // Inactive buttons are listed too, so one that is shown between two searches is found at once.
    // ButtonPoint checks whether it is shown at the time of asking.
    for (engine::Button* button : world_.FindObjectsOfType<engine::Button>(true))
      buttons_.push_back(button->handleAs<engine::Button>());
    buttonsFrame_ = frame;
  }
  return buttons_;
}

// Gives the screen point of the first button that matches the end of its path, is shown, can be
// pressed and is not covered. A match that fails one of these does not end the search, as another
// button may have the same path.
std::optional<Vec2> GameHarvestView::ButtonPoint(std::string_view path) const {
  for (const engine::Handle<engine::Button>& handle : Buttons()) {
    const engine::Button* button = handle.get();
    // The list can be some frames old, so a button may have been destroyed since.
    if (!button) continue;
    const engine::GameObject& go = button->gameObject();
    // The name first: it rules out nearly every button, and costs the least.
    if (!EndsWithPath(go.transform(), path) || !go.activeInHierarchy() || !button->IsInteractable())
      continue;
    const auto* rt = go.GetComponent<engine::RectTransform>();
    if (!rt) continue;
    engine::Rect r = rt->rect();
    Vec2 point = rt->LocalToScreenPoint(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    // A tap presses whatever is on top there, which must be the button.
    const engine::Graphic* top = world_.system<engine::EventSystem>().RaycastTop(point);
    const engine::Transform* hit = top ? &top->gameObject().transform() : nullptr;
    // The topmost graphic may be the button itself or something inside it, such as its label. A
    // popup lying over it fails this test, and the tap would have gone to the popup.
    if (hit && (hit == &go.transform() || hit->IsChildOf(go.transform()))) return point;
  }
  return std::nullopt;
}

namespace {

template <class T>
const T* Kept(engine::World& world, engine::Handle<T>& kept) {
  // Searches when the handle is empty or its object is gone. A failed search is not remembered, so
  // it is repeated on the next call until the object turns up.
  if (!kept)
    if (T* found = world.FindObjectOfType<T>()) kept = found->template handleAs<T>();
  return kept.get();
}

}  // namespace

const WorkerShopPanel* GameHarvestView::shopPanel() const { return Kept(world_, shopPanel_); }
const Worker_AI::WorkerManager* GameHarvestView::workerBuilding() const {
  return Kept(world_, workerBuilding_);
}
const Worker_AI::WorkerUpgradeManager* GameHarvestView::workerRoster() const {
  return Kept(world_, workerRoster_);
}

std::optional<GroundRect> GameHarvestView::WorkerStation() const {
  const auto* building = workerBuilding();
  const auto* panel = shopPanel();
  // An unset workersOn counts as switched on; if it is set, its answer decides.
  bool open = building && building->IsWorkerUnlocked() && panel &&
              (!panel->workersOn || panel->workersOn());
  return open ? RectOf(world_.FindWithTag("WorkerShop")) : std::nullopt;
}

bool GameHarvestView::WorkerShopShown() const {
  const auto* panel = shopPanel();
  // Judged by the panel's first child, which holds the content, and not by the panel's own object.
  const engine::Transform* content = panel ? panel->transform().GetChild(0) : nullptr;
  return content && content->gameObject().activeInHierarchy();
}

// From the roster, the prices and the player's level, so that the bot can
// tell before a visit whether the shop has something for its coins.
std::vector<WorkerOffer> GameHarvestView::WorkerOffers() const {
  std::vector<WorkerOffer> offers;
  const auto* panel = shopPanel();
  const auto* roster = workerRoster();
  const EconomyManager* economy = world_.FindObjectOfType<EconomyManager>();
  const GameManager* gm = manager();
  if (!panel || !roster || !economy || !gm) return offers;
  for (int slot = 0; slot < WorkerShopPanel::kSlots; ++slot) {
    // Slots count from 0, while cards and worker ids count from 1: slot 0 is card "Worker1", id 1
    // and the first entry in the price lists.
    std::string card = "Worker" + std::to_string(slot + 1);
    auto at = static_cast<size_t>(slot);
    if (!roster->IsSlotActive(slot + 1)) {
      int from = slot == 0 ? panel->unlockWorker1At : panel->unlockWorker2At;
      // A locked worker is offered once the player's level reaches its threshold. Whether the
      // coins suffice is left to the bot, which gets the price.
      if (gm->Level() >= from && at < economy->workerUnlockPrice.size())
        offers.push_back({card + "/Locked/UnlockButton", economy->workerUnlockPrice[at], true});
      continue;
    }
    int level = roster->GetWorkerUpgradeLevelByID(slot + 1);
    // The negative check must come before the level is used as an index, since casting -1 to
    // size_t gives a huge number. Above tier 2 nothing more is offered.
    if (level < 0 || Worker_AI::WorkerUpgradeSystem::TierOf(level) > 2 ||
        at >= economy->workerUpgrades.size())
      continue;
    const auto& list = economy->workerUpgrades[at].upgradeList;
    // The current level is the index of the next upgrade's price: at level 3 the offer costs
    // list[3].price. Past the end of the list there is no offer.
    if (static_cast<size_t>(level) < list.size())
      offers.push_back({card + "/Unlocked/UpgradeButton", list[static_cast<size_t>(level)].price});
  }
  return offers;
}

bool GameHarvestView::UpgradeScreenShown() const {
  const GameManager* gm = manager();
  return gm && gm->showingUpgradeScreen;
}

// Lists the next upgrade of each row that still has one, with the price and the names the bot
// needs to reach its button. It reads the panel's data and does not ask whether the panel is
// shown; UpgradeScreenShown tells that.
std::vector<UpgradeOffer> GameHarvestView::UpgradeOffers() const {
  std::vector<UpgradeOffer> offers;
  const GameManager* gm = manager();
  const engine::GameObject* root = gm ? gm->harvestUpgradePanelUI.get() : nullptr;
  const auto* panel = root ? root->GetComponent<HarvestUpgradePanelUI>() : nullptr;
  const UpgradeManager* upgrades = FindRunningManagers().upgrades;
  EconomyManager* economy = FindRunningManagers().economy;
  if (!panel || !upgrades || !economy) return offers;
  for (const UpgradeDataHolder& row : panel->upgradesData) {
    const engine::Button* coin = row.upgradeBtn.get();
    const std::vector<Upgrade>* costs = economy->GetUpgradeCostData(row.type);
    int level = upgrades->CurrentLevel(row.type);
    // The level also serves as the index of the next cost, so a row at the top level, or beyond
    // its cost list, is left out.
    if (!coin || !costs || level >= UpgradeManager::kMaxLevel ||
        static_cast<size_t>(level) >= costs->size())
      continue;
    // The row sits on a page; the page's tab shows it.
    const engine::Transform* rowT = coin->transform().parent();
    if (!rowT) continue;
    const engine::Transform* page = rowT->parent();
    // The button sits in a row and the row in a page. A page that is not TruckData is taken as the
    // grinder's.
    bool truck = page && page->gameObject().handle() == panel->TruckData;
    const engine::GameObject* look =
        truck ? panel->truckPressedObject.get() : panel->grinderPressedObject.get();
    // The tab to press is the parent of its pressed look.
    const engine::Transform* tab = look ? look->transform().parent() : nullptr;
    // "row/button" is in the form that ButtonPoint matches, so the row's name tells apart buttons
    // that share a name. The tab's name stays empty if none is found.
    offers.push_back({rowT->gameObject().name() + "/" + coin->gameObject().name(),
                      tab ? tab->gameObject().name() : std::string(),
                      (*costs)[static_cast<size_t>(level)].price});
  }
  return offers;
}

// The top speed the harvester can reach, not how fast it is going now, so a level line is the same
// whether it stands or drives.
float GameHarvestView::HarvesterSpeed() const {
  const engine::GameObject* h = harvester();
  const auto* steering = h ? h->GetComponent<JoystickMovement>() : nullptr;
  return steering ? steering->TopSpeed() : 0.0f;
}

// As a cart without room counts as none, 0 here means exactly that there is no cart.
int GameHarvestView::CartCapacity() const {
  const PlayerController* player = cart();
  return player ? player->GetCapacity() : 0;
}

std::optional<GroundRect> GameHarvestView::FactoryArea() const {
  return RectOf(world_.Find("FactoryArea"));
}

std::optional<GroundRect> GameHarvestView::FactoryLink() const {
  return RectOf(world_.Find("FactoryLink"));
}

std::vector<FactoryView> GameHarvestView::Factories() const {
  std::vector<FactoryView> out;
  const GameManager* gm = manager();
  const IdleFactoryManager* group = gm ? gm->idleFactoryManager.get() : nullptr;
  if (!group) return out;
  // One flag for the whole group: until it is stored as 1, freeUnlock is set in every entry of the
  // list.
  const bool firstDone = StoredInt(std::string(keys::kFirstFactoryUnlocked.name), 0) == 1;
  for (const auto& h : group->factoryControllers) {
    const FactoryController* f = h.get();
    const engine::Transform* pad = f ? f->transform().Find("Area") : nullptr;
    std::optional<GroundRect> rect = RectOf(pad ? &pad->gameObject() : nullptr);
    // A factory without a pad to drive onto is left out, so positions in this list need not match
    // those in factoryControllers.
    if (!rect) continue;
    FactoryView v;
    v.pad = *rect;
    v.unlocked = !f->CheckIfLocked();
    // Ready applies to locked factories alone; one that is already unlocked reports false.
    v.ready = !v.unlocked && f->CheckLevelNeededToUnlock();
    v.freeUnlock = !firstDone;
    v.unlockGems = f->factoryData.gemsToUnlock;
    v.units = f->unitsCreated();
    v.capacity = f->currentCapacity;
    // The cast drops a fraction, so 2.9 counts as 2. The session's factory coins are worked out
    // from this whole number.
    v.pricePerUnit = static_cast<int>(f->currentPricePerUnit);
    // At the last level there is no next one, and upgradeGems keeps the default it has in
    // FactoryView.
    if (const FactoryUpgrade* next = f->NextLevel()) v.upgradeGems = next->requiredGems;
    out.push_back(v);
  }
  return out;
}

bool GameHarvestView::FactoryPanelShown() const {
  const GameManager* gm = manager();
  const engine::GameObject* screen = gm ? gm->factoryInfoPanel.get() : nullptr;
  const auto* panel = screen ? screen->GetComponent<FactoryInfoPanel>() : nullptr;
  // The screen being shown is not enough; the panel must also have a factory set.
  return panel && screen->activeInHierarchy() && panel->currentFactory();
}

// Read off the panel's own counter, which starts again with a reloaded scene; the session adds up
// the differences.
int GameHarvestView::PowerUpsTaken() const {
  const auto* panel = world_.FindObjectOfType<PowerUpUIPanel>();
  return panel ? panel->activations : 0;
}

// Appends like StandingPieces does. Inactive gems are passed over, so they are not given as places
// to drive to.
void GameHarvestView::FieldGems(std::vector<Vec2>& out) const {
  for (const engine::GameObject* gem : world_.FindGameObjectsWithTag("Gem")) {
    if (!gem->activeInHierarchy()) continue;
    engine::Vec3 p = gem->transform().position();
    out.emplace_back(p.x, p.z);
  }
}

bool GameHarvestView::FreeGemsReady() const {
  const GameManager* gm = manager();
  const FreeGemsInShopManager* freeGems = gm ? gm->freeGemsInShopManager.get() : nullptr;
  // The gems can be taken when the countdown is not showing.
  return freeGems && !freeGems->showingTimer;
}

bool GameHarvestView::ShopShown() const {
  const GameManager* gm = manager();
  const engine::GameObject* shop = gm ? gm->iapUiPanel.get() : nullptr;
  return shop && shop->activeInHierarchy();
}

std::vector<int> GameHarvestView::CoinBundlePrices() const {
  const GameManager* gm = manager();
  const IAPManager* iap = gm ? gm->iapManager.get() : nullptr;
  if (!iap) return {};
  // Ordered from the first bundle to the fourth, so the index tells which one a price belongs to.
  // Without a manager the list is empty, so check its size before indexing.
  return {iap->gemsRequiredToBuyFirstCoinBundle, iap->gemsRequiredToBuySecondCoinBundle,
          iap->gemsRequiredToBuyThirdCoinBundle, iap->gemsRequiredToBuyFourthCoinBundle};
}

// Gems added and gems taken are separate sums, so earning 10 and spending 10 shows as 10 in both,
// where the balance would show no change.
int64_t GameHarvestView::GemsAdded() const {
  const EconomyManager* economy = FindRunningManagers().economy;
  return economy ? economy->gemsAddedInSession : 0;
}

int64_t GameHarvestView::GemsTaken() const {
  const EconomyManager* economy = FindRunningManagers().economy;
  return economy ? economy->gemsSubtractedInSession : 0;
}

}  // namespace game
