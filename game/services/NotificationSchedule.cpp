/*
 * Keeps the pending notices in memory and mirrors them to the store as one JSON text, rewritten
 * whole after each change. The constructor reads that text back, so ToJson and FromJson must agree
 * on the field names. Changes only set the value in the store; saving the store is left to the
 * caller.
 */
#include "game/services/NotificationSchedule.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace game {
namespace {

const std::string kKey(NotificationSchedule::kStoreKey);

nlohmann::json ToJson(const ScheduledNotice& n) {
  return {{"title", n.title},
          {"body", n.body},
          {"fireAt", n.fireAtTicks},
          {"repeatSeconds", n.repeatSeconds},
          {"channel", n.channel}};
}

ScheduledNotice FromJson(const nlohmann::json& j) {
  ScheduledNotice n;
  n.title = j.at("title").get<std::string>();
  n.body = j.at("body").get<std::string>();
  n.fireAtTicks = j.at("fireAt").get<int64_t>();
  n.repeatSeconds = j.at("repeatSeconds").get<int64_t>();
  n.channel = j.at("channel").get<std::string>();
  return n;
}

}  // namespace

NotificationSchedule::NotificationSchedule(engine::KeyValueStore& store) : store_(store) {
  std::string text = store_.GetString(kKey, "");
  if (text.empty()) return;
  // Malformed text gives a discarded value instead of an exception; it is not an array, so it
  // reaches the same handler as a missing or mistyped field.
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  try {
    if (!list.is_array()) throw std::runtime_error("not a list");
    for (const auto& entry : list) pending_.push_back(FromJson(entry));
  } catch (const std::exception& e) {
    // The next focus change writes a whole new list, so nothing is lost for long.
    engine::Log::Warn("Saved notification schedule '", kKey, "' is damaged (", e.what(),
                      "); starting with none");
    // Entries read before the damaged one are dropped as well, so the list is never half loaded.
    pending_.clear();
  }
}

void NotificationSchedule::CancelAll() {
  pending_.clear();
  Write();
}

void NotificationSchedule::Schedule(ScheduledNotice notice) {
  pending_.push_back(std::move(notice));
  Write();
}

std::vector<ScheduledNotice> NotificationSchedule::TakeDue(int64_t nowTicks) {
  std::vector<ScheduledNotice> due;
  std::vector<ScheduledNotice> left;
  for (ScheduledNotice& n : pending_) {
    if (n.fireAtTicks > nowTicks) {
      left.push_back(std::move(n));
      continue;
    }
    // Copied, not moved, because a repeating notice is still needed below; the copy keeps the time
    // it was due.
    due.push_back(n);
    if (n.repeatSeconds > 0) {
      int64_t period = n.repeatSeconds * engine::kTicksPerSecond;
      // Skips all missed periods in one step. Due at 100 with a period of 50 and now at 230, it
      // moves by (130 / 50 + 1) * 50 = 150 to 250. Due exactly now, it moves by one period.
      n.fireAtTicks += ((nowTicks - n.fireAtTicks) / period + 1) * period;
      left.push_back(std::move(n));
    }
  }
  pending_ = std::move(left);
  if (!due.empty()) Write();
  return due;
}

void NotificationSchedule::Write() {
  nlohmann::json list = nlohmann::json::array();
  for (const ScheduledNotice& n : pending_) list.push_back(ToJson(n));
  store_.SetString(kKey, list.dump());
}

}  // namespace game
