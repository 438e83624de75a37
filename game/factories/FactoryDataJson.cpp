// The factory definitions in JSON.
#include "game/factories/FactoryDataJson.h"

#include "game/services/JsonEnum.h"

namespace game {

// Builds a factory's definition from one JSON entry. Base figures are read and checked before the
// levels, because each level is tested against the base capacity and time.
FactoryData ReadFactoryData(const engine::JsonField& entry) {
  FactoryData d;
  d.type = ReadEnum<GameEnums::FactoryType>(entry["type"], "FactoryType");
  d.buildingType =
      ReadEnum<GameEnums::AnalyticsBuildingType>(entry["buildingType"], "AnalyticsBuildingType");
  d.title = entry["title"].AsString();
  if (d.title.empty())
    entry["title"].Fail("a factory needs a title (its saved keys start with it)");
  d.capacity = entry["capacity"].AsInt();
  d.timeToCreateUnit = entry["timeToCreateUnit"].AsFloat();
  d.pricePerUnit = entry["pricePerUnit"].AsFloat();
  d.unlockAtLevel = entry.Int("unlockAtLevel", 0);
  d.gemsToUnlock = entry.Int("gemsToUnlock", 0);
  if (d.capacity < 1) entry["capacity"].Fail("must be at least 1");
  // The negated comparison also refuses a NaN, which a test for <= 0 would let through.
  if (!(d.timeToCreateUnit > 0.0f)) entry["timeToCreateUnit"].Fail("must be above 0");
  // The fallbacks are the struct's own defaults, so an entry without these names keeps them.
  d.infoPanelIcon = entry.String("infoPanelIcon", d.infoPanelIcon);
  d.lockedPanelIcon = entry.String("lockedPanelIcon", d.lockedPanelIcon);
  d.lockedPanelGraphic = entry.String("lockedPanelGraphic", d.lockedPanelGraphic);
  engine::JsonField levels = entry["levels"];
  if (levels.size() < 2) levels.Fail("needs the unbuilt level 0 and at least one built level");
  for (size_t i = 0; i < levels.size(); ++i) {
    FactoryUpgrade level;
    level.timePerUnitDecrement = levels[i].Float("timePerUnitDecrement", 0.0f);
    level.capacityIncrement = levels[i].Int("capacityIncrement", 0);
    level.pricePerUnitIncrement = levels[i].Int("pricePerUnitIncrement", 0);
    level.requiredGems = levels[i].Int("requiredGems", 0);
    // Decrements come off the base, not off the level before: from 5 s, decrements of 2 and 4
    // leave 3 s and 1 s, and one of 5 is refused. Level 0 is checked too.
    if (!(d.timeToCreateUnit - level.timePerUnitDecrement > 0.0f))
      levels[i]["timePerUnitDecrement"].Fail("leaves no time per unit");
    if (d.capacity + level.capacityIncrement < 1)
      levels[i]["capacityIncrement"].Fail("leaves no storage");
    // The position in the array becomes the level number.
    d.upgradesData.push_back(level);
  }
  return d;
}

}  // namespace game
