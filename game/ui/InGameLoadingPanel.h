// A loading panel over the game with a hint, shown and hidden through the
// UI event hub; each showing brings the next hint.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SplashTips.h"

namespace game {

class UIManager;

class InGameLoadingPanel : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void OnToggleLoadingPanel(bool toggle);

  engine::Handle<engine::GameObject> _panel;
  std::vector<SplashTips> loadingHints;
  int _hintIndex = 0;
  engine::Handle<engine::Text> hintText;
  engine::Handle<engine::Image> hintImage;
  // Set by the scene builder.
  engine::Handle<UIManager> hub;

 private:
  void ShowHint();
  bool subscribed_ = false;
};

}  // namespace game
