/*
 * Bins the standing pieces by x into strips one lane width wide, drops the strips that hold none,
 * and turns each of the rest into a lane along y. Directions alternate from lane to lane. The
 * first strip and its direction follow from where the harvester stands.
 */
#include "game/bot/SweepPlanner.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::Vec2;

struct Strip {
  float x = 0.0f;
  float lo = 0.0f, hi = 0.0f;  // the strip's first and last piece along y
  bool used = false;
};

// Lanes centred over the pieces' width, enough of them to cover it.
std::vector<Strip> StripsOver(const std::vector<Vec2>& pieces, float width) {
  float left = pieces.front().x, right = left;
  for (Vec2 p : pieces) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  // Pieces from x 0 to 5 at width 1.8 give ceil(2.78) = 3 strips, centred at 0.7, 2.5 and 4.3.
  int count = std::max(1, static_cast<int>(std::ceil((right - left) / width)));
  float start = (left + right) * 0.5f - width * static_cast<float>(count) * 0.5f;
  std::vector<Strip> strips(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) strips[i].x = start + width * (static_cast<float>(i) + 0.5f);
  for (Vec2 p : pieces) {
    // When the span divides evenly, the rightmost piece computes index count; the clamp puts it in
    // the last strip.
    int i = std::clamp(static_cast<int>((p.x - start) / width), 0, count - 1);
    Strip& s = strips[i];
    s.lo = s.used ? std::min(s.lo, p.y) : p.y;
    s.hi = s.used ? std::max(s.hi, p.y) : p.y;
    s.used = true;
  }
  std::erase_if(strips, [](const Strip& s) { return !s.used; });
  return strips;
}

Vec2 Inside(Vec2 p, const GroundRect& r) {
  // The inner max keeps the bounds ordered, as std::clamp requires; an inverted range collapses to
  // its minimum.
  return {std::clamp(p.x, r.min.x, std::max(r.min.x, r.max.x)),
          std::clamp(p.y, r.min.y, std::max(r.min.y, r.max.y))};
}

}  // namespace

std::vector<Lane> PlanSweep(const std::vector<Vec2>& pieces, const SweepSettings& settings,
                            Vec2 from, const GroundRect& drivable) {
  std::vector<Lane> lanes;
  // The negated test refuses a NaN width too.
  if (pieces.empty() || !(settings.laneWidth > 0.0f)) return lanes;
  std::vector<Strip> strips = StripsOver(pieces, settings.laneWidth);
  // Start at the side nearer the harvester, heading away from its end.
  if (std::abs(from.x - strips.back().x) < std::abs(from.x - strips.front().x))
    std::reverse(strips.begin(), strips.end());
  const Strip& first = strips.front();
  bool up = from.y <= (first.lo + first.hi) * 0.5f;
  float lead = settings.lead;
  for (const Strip& s : strips) {
    Lane lane;
    if (up) {
      // With lo 0, lead 1 and runIn 1.5 the centre starts at -2.5 and its cutter at -1.5.
      lane.from = {s.x, s.lo - lead - settings.runIn};
      lane.to = {s.x, s.hi - lead + settings.runOut};
    } else {
      lane.from = {s.x, s.hi + lead + settings.runIn};
      lane.to = {s.x, s.lo + lead - settings.runOut};
    }
    lanes.push_back({Inside(lane.from, drivable), Inside(lane.to, drivable)});
    up = !up;
  }
  return lanes;
}

}  // namespace game
