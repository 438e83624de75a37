/*
 * Keeps the coin text in step with the economy while the component is enabled, and drops the
 * listener when it is disabled.
 */
#include "game/ui/CoinCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"

namespace game {

void CoinCounter::OnEnable() {
  EconomyManager *economy = EconomyManager::instance;
  if (!economy)
    return;
  economy_ = economy->handleAs<EconomyManager>();
  economy->coinsValueChanged.Add(this, &CoinCounter::Show);
  // The event reports later changes, so the present balance is shown by hand.
  Show(economy->Coins());
}

void CoinCounter::OnDisable() {
  if (EconomyManager *economy = economy_.get())
    economy->coinsValueChanged.Remove(this, &CoinCounter::Show);
}

void CoinCounter::Show(int coins) {
  if (engine::Text *text = coinsText.get())
    text->SetText(std::to_string(coins));
}

} // namespace game
