// Fills the earning rows of a factories screen: only unlocked factory types
// are shown, each with its own amount, punched 2 s after the screen opens.
#pragma once

#include <vector>

#include "game/factories/FactoryEarningDataHolder.h"

namespace engine {
class Component;
}

namespace game {

class IdleFactoryManager;

void FillEarningRows(engine::Component& screen, std::vector<FactoryEarningDataHolder>& rows,
                     const IdleFactoryManager& factories);

}  // namespace game
