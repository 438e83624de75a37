// The bot's machine-readable level report: with --level-csv FILE a CSV row
// for every level played (see LevelRecord), written and flushed as each
// level's line is made, so that a run that is stopped or crashes keeps what
// it played. With --level-seconds S the run ends once one level has taken
// more than S seconds of game time; the level being played when a run ends
// short of its levels gets a last row marked not completed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/bot/Autoplay.h"
#include "game/bot/LevelProbe.h"
#include "game/bot/LevelRecord.h"

namespace engine {
struct AppOptions;
struct GameHooks;
class World;
}  // namespace engine

namespace game {

class GameHarvestView;

class LevelReport {
 public:
  // `out` may be empty (only the bound is wanted); `levelSeconds` 0: no bound.
  LevelReport(std::unique_ptr<std::ostream> out, double levelSeconds);
  ~LevelReport();

  // Once a frame, before the session looks.
  void Observe(engine::World& world);
  void OnLevel(const AutoplaySession::LevelLine& line, const AutoplaySession::Totals& totals);
  // Whether the level being played has taken longer than the bound.
  bool Overdue() const;
  // The level being played when the run stopped short of its levels.
  void AddUnfinished(const AutoplaySession::Totals& totals);

  const std::vector<LevelRecord>& records() const { return records_; }
  double levelSeconds() const { return levelSeconds_; }

 private:
  void Begin(engine::World& world);
  void FillFromGame(LevelRecord& record);
  void Add(LevelRecord record, const AutoplaySession::Totals& totals);

  std::unique_ptr<std::ostream> out_;
  double levelSeconds_;
  engine::World* world_ = nullptr;
  std::unique_ptr<GameHarvestView> view_;
  std::unique_ptr<LevelProbe> probe_;
  std::vector<int> risingKeys_;
  double levelSince_ = 0.0;
  // The session's run totals when the last row was made.
  int64_t piecesBefore_ = 0;
  int64_t soldBefore_ = 0;
  std::vector<LevelRecord> records_;
};

// Adds the report to an autoplay session's hooks when the options ask for
// it. False, with the reason on stderr, when the file cannot be written.
bool AttachLevelReport(engine::GameHooks& hooks, const engine::AppOptions& options,
                       const std::shared_ptr<AutoplaySession>& session);

}  // namespace game
