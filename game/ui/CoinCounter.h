// The HUD's coin counter: the balance as text, kept up to date from the
// economy's coinsValueChanged. Flying coins aim at it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace game {

class EconomyManager;

class CoinCounter : public engine::Component {
public:
  void OnEnable() override;
  void OnDisable() override;

  void Show(int coins);

  engine::Handle<engine::Text> coinsText;

private:
  engine::Handle<EconomyManager> economy_;
};

} // namespace game
