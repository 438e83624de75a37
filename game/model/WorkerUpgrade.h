// One upgrade level of a worker: its coin price and the power it gives.
#pragma once

namespace game {

struct WorkerUpgrade {
  int price = 0;
  int power = 0;
};

}  // namespace game
