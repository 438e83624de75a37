// Every level file can be finished by a player: placed in the real game
// scene, with the walls and everything else solid there, each crop piece
// and gem hotspot lies on the field where the harvester can drive from the
// platform and bring its cutter over it, and so does each reveal point of
// a bonus painting; and the stars ask for no more pieces than the field
// holds. The harvester's room is taken as the circle its turning sweeps, so
// what passes here is reachable at any heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bonus/RevealPaitingObject.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/harvester/GrassCutter.h"
#include "game/services/AbTestingManager.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/world/GameScenes.h"
#include "game/world/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

constexpr int kOneLevelScene = 43;
constexpr float kCell = 0.25f;

std::vector<std::string> LevelFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(engine::Resources::Root() + "/GameLevel")) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && stem.rfind("Level_", 0) == 0)
      names.push_back(stem.substr(6));
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Rect {
  Vec2 min, max;
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  float Distance(Vec2 p) const {
    return glm::length(glm::max(glm::max(min - p, p - max), Vec2(0.0f)));
  }
};

Rect Flat(const engine::Bounds& b) { return {{b.min.x, b.min.z}, {b.max.x, b.max.z}}; }

// Where the harvester's centre may go: cells over ground with the turning
// circle clear of everything solid, joined to the platform's start.
class ReachMap {
 public:
  ReachMap(engine::World& world, const engine::GameObject& harvester, float radius) {
    for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
      const engine::GameObject& go = c->gameObject();
      if (c->isTrigger() || !c->isActiveAndEnabled() || &go == &harvester ||
          go.transform().IsChildOf(harvester.transform()))
        continue;
      engine::Bounds b = c->bounds();
      // Ground is what the harvester stands on; anything higher stops it.
      (std::abs(b.max.y) < 0.01f ? ground_ : solid_).push_back(Flat(b));
    }
    for (const Rect& g : ground_) {
      lo_ = glm::min(lo_, g.min);
      hi_ = glm::max(hi_, g.max);
    }
    cols_ = static_cast<int>((hi_.x - lo_.x) / kCell) + 1;
    rows_ = static_cast<int>((hi_.y - lo_.y) / kCell) + 1;
    reached_.assign(static_cast<size_t>(cols_ * rows_), false);
    Flood(radius, Vec2(game::GameManager::kPlatformStart.x, game::GameManager::kPlatformStart.z));
  }

  // Whether a reached cell lies within [near, far] of p.
  bool ReachedWithin(Vec2 p, float nearest, float farthest) const {
    int c0 = Col(p.x - farthest), c1 = Col(p.x + farthest), r0 = Row(p.y - farthest),
        r1 = Row(p.y + farthest);
    for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
      for (int c = std::max(c0, 0); c <= std::min(c1, cols_ - 1); ++c) {
        float d = glm::length(Center(c, r) - p);
        if (reached_[Index(c, r)] && d >= nearest && d <= farthest) return true;
      }
    return false;
  }
  bool OnGround(Vec2 p) const {
    return std::any_of(ground_.begin(), ground_.end(),
                       [&](const Rect& g) { return g.Contains(p); });
  }
  size_t reachedCells() const {
    return static_cast<size_t>(std::count(reached_.begin(), reached_.end(), true));
  }

 private:
  int Col(float x) const { return static_cast<int>(std::floor((x - lo_.x) / kCell)); }
  int Row(float z) const { return static_cast<int>(std::floor((z - lo_.y) / kCell)); }
  size_t Index(int c, int r) const { return static_cast<size_t>(r * cols_ + c); }
  Vec2 Center(int c, int r) const {
    return lo_ +
           Vec2((static_cast<float>(c) + 0.5f) * kCell, (static_cast<float>(r) + 0.5f) * kCell);
  }

  bool Free(Vec2 p, float radius) const {
    return OnGround(p) && std::none_of(solid_.begin(), solid_.end(),
                                       [&](const Rect& s) { return s.Distance(p) < radius; });
  }

  void Flood(float radius, Vec2 start) {
    std::deque<std::pair<int, int>> open;
    auto visit = [&](int c, int r) {
      if (c < 0 || r < 0 || c >= cols_ || r >= rows_ || reached_[Index(c, r)] ||
          !Free(Center(c, r), radius))
        return;
      reached_[Index(c, r)] = true;
      open.emplace_back(c, r);
    };
    visit(Col(start.x), Row(start.y));
    while (!open.empty()) {
      auto [c, r] = open.front();
      open.pop_front();
      visit(c + 1, r);
      visit(c - 1, r);
      visit(c, r + 1);
      visit(c, r - 1);
    }
  }

  std::vector<Rect> ground_, solid_;
  Vec2 lo_{1e9f}, hi_{-1e9f};
  int cols_ = 0, rows_ = 0;
  std::vector<bool> reached_;
};

class LevelReachTest : public testing::TestWithParam<std::string> {
 protected:
  // The game scene with only this level in every progression list.
  void SetUp() override {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(world);
    std::string name = GetParam();
    world.scenes().Register(kOneLevelScene, "Game", {[name](engine::World& w) {
                              game::GameManager* gm = game::BuildGameWorld(w, {});
                              auto& lists = gm->GetLevelController()->progressions;
                              lists.assign(lists.size(), game::ProgressionLevels{{name}});
                            }});
    world.scenes().LoadScene(kOneLevelScene);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
  }
  void TearDown() override { game::AbTestingManager::ResetRunState(); }

  engine::World world{1};
};

TEST_P(LevelReachTest, EveryPieceIsOnTheFieldWithinTheCuttersReachAndTheStarsFitTheField) {
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  game::LevelData* data = gm->GetCurrLevelData();
  ASSERT_NE(data, nullptr);
  engine::GameObject* level = gm->GetLevelController()->GetCurrentLevelObject();
  ASSERT_EQ(level->name(), "Level_" + GetParam());
  game::GameHarvestView view(world);
  engine::GameObject& harvester = *gm->GetPlayerController();
  Vec2 half = view.HarvesterHalfSize();
  ReachMap map(world, harvester, glm::length(half));
  ASSERT_GT(map.reachedCells(), 0u) << "the platform's start is not clear";
  // The cutter's trigger: ahead of the centre by its lead, this wide and deep.
  const auto* cutter = harvester.GetComponentInChildren<game::GrassCutter>();
  ASSERT_NE(cutter, nullptr);
  float depth = cutter->gameObject().GetComponent<engine::BoxCollider>()->size().z;
  float lead = view.CutterLead(), width = view.CutterWidth();
  float nearest = lead - depth * 0.5f;
  float farthest = std::hypot(lead + depth * 0.5f, width * 0.5f);

  auto reaches = [&](Vec2 p, float near, float far) {
    return map.OnGround(p) && map.ReachedWithin(p, near, far);
  };
  auto check = [&](const char* what, Vec2 p, float near, float far) {
    EXPECT_TRUE(reaches(p, near, far)) << what << " out of reach at " << p.x << ", " << p.y
                                       << (map.OnGround(p) ? "" : " (off the ground)");
  };
  int pieces = 0, reachable = 0;
  std::vector<engine::Particle> standing;
  for (const engine::ParticleSystem* ps :
       level->GetComponentsInChildren<engine::ParticleSystem>()) {
    standing.clear();
    ps->GetParticles(standing);
    for (const engine::Particle& piece : standing) {
      Vec3 p = ps->transform().TransformPoint(piece.position);
      ++pieces;
      if (reaches({p.x, p.z}, nearest, farthest))
        ++reachable;
      else if (pieces - reachable == 1)  // the first is enough to find the rest
        check("a piece", {p.x, p.z}, nearest, farthest);
    }
  }
  EXPECT_EQ(reachable, pieces);
  EXPECT_EQ(pieces, data->totalMeshInField);
  for (const engine::Handle<engine::GameObject>& spot : data->gemHotspots) {
    Vec3 p = spot->transform().position();
    check("a gem hotspot", {p.x, p.z}, nearest, farthest);
  }
  // The harvester's body drives over a painting's reveal points.
  for (const game::RevealPaitingObject* point :
       level->GetComponentsInChildren<game::RevealPaitingObject>()) {
    Vec3 p = point->transform().position();
    check("a reveal point", {p.x, p.z}, 0.0f, std::min(half.x, half.y));
  }
  if (data->IsBonusLevel()) return;  // a bonus level ends when its time is up
  for (float fill : {game::GamePlayUIPanel::kFirstStarFill, game::GamePlayUIPanel::kSecondStarFill,
                     game::GamePlayUIPanel::kThirdStarFill}) {
    double needed = std::ceil(static_cast<double>(fill) * game::GrassCutter::kMasteryShare *
                              data->totalMeshInField);
    EXPECT_LE(needed, reachable) << "the star at " << fill << " of the bar";
  }
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, LevelReachTest, testing::ValuesIn(LevelFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return "Level_" + info.param;
                         });

}  // namespace
