#include "game/audio/GameAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace game {

void GameAudio::Awake() {
  engine::SoundBank& bank = world().system<engine::SoundBank>();
  // A reload of the game scene keeps the sounds the world already made.
  if (!bank.loaded()) bank.Load(kCatalogue);
}

void GameAudio::Start() {
  if (engine::GameObject* camera = world().FindWithTag(engine::Camera::kMainCameraTag))
    world().system<engine::AudioSystem>().SetListener(camera);
  world().system<engine::SoundBank>().PlayMusic();
}

}  // namespace game
