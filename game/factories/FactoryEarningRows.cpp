// The earning rows.
#include "game/factories/FactoryEarningRows.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/factories/IdleFactoryManager.h"

namespace game {
namespace {

// Sets each row by its type's unlock state, then writes its amount and starts its delayed punch.
constexpr float kRowPunchDelay = 2.0f;
constexpr float kRowPunch = 0.1f;
constexpr float kRowPunchSeconds = 0.5f;

}  // namespace

void FillEarningRows(engine::Component& screen, std::vector<FactoryEarningDataHolder>& rows,
                     const IdleFactoryManager& factories) {
  for (FactoryEarningDataHolder& row : rows) {
    const bool unlocked = factories.CheckIfFactoryIsUnlocked(row.type);
    if (row.earningsPanel) row.earningsPanel->SetActive(unlocked);
    // A locked row keeps its old text and gets no punch.
    if (!unlocked) continue;
    // Whole coins, as the total that taking pays is whole.
    const double amount = std::trunc(static_cast<double>(factories.GetPotentialEarnings(row.type)));
    if (engine::Text* text = row.earningsText.get()) {
      // The cast drops the decimals that std::to_string writes for a double, 12.000000 for 12.
      // Rows are cut one by one, so 10.6 and 5.6 show as 10 and 5.
      text->SetText(std::to_string(static_cast<long long>(amount)));
      engine::Tween::Of(screen.world())
          .PunchScale(text->gameObject().handle(), kRowPunch, kRowPunchSeconds)
          .delay(kRowPunchDelay);
    }
  }
}

}  // namespace game
