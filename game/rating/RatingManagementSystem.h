// Asks for a star rating once the player has started a set number of
// levels, at one of the game's quiet moments (a sale, a panel closing).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;
class UIManager;

class RatingManagementSystem : public engine::Component {
 public:
  static inline RatingManagementSystem* Instance = nullptr;

  void Start() override;
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }
  void OnDestroy() override;

  void LevelStarted();
  // At a quiet moment: the prompt when exactly the set number of levels
  // have started since the last one, unless the player has rated.
  void ShowRateUs();
  // A one-off prompt, once per run while its flag is clear.
  void PromptRatingAccordingly();

  int showFeedbackPromptAfterLevels = 5;
  int levelSinceFeedback = 0;
  bool ratingPromptShownAfterUpgrade = true;

  // Set by the scene builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> hub;

 private:
  void Listen(bool on);
  void Prompt();
  bool listening_ = false;
  bool reported_ = false;
};

}  // namespace game
