// Scenes by build index: each is a list of build steps that create its
// objects. Loading replaces every object that is not kept across loads;
// a background load runs one step per frame and can hold its activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class World;
class GameObject;

struct AsyncOperation {
  float progress = 0.0f;  // reaches 0.9 when built, 1 when active
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  using BuildStep = std::function<void(World&)>;
  static constexpr int kPersistentScene = -1;

  explicit SceneManager(World& world) : world_(world) {}

  void Register(int buildIndex, std::string name, std::vector<BuildStep> steps);
  bool HasScene(int buildIndex) const;

  // Replaces the scene at the end of this frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }
  // Scene id given to objects created now.
  int creatingSceneId() const { return creatingSceneId_; }

 private:
  friend class World;

  struct Definition {
    int index = 0;
    std::string name;
    std::vector<BuildStep> steps;
  };
  struct PendingLoad {
    const Definition* scene = nullptr;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    size_t nextStep = 0;
    int sceneId = 0;
    std::vector<Handle<GameObject>> built;
  };

  const Definition* FindDefinition(int buildIndex) const;
  void DiscardPending();
  void OnEndOfFrame();
  void RunStep(PendingLoad& load);
  void Activate(PendingLoad& load);

  World& world_;
  std::vector<Definition> scenes_;
  std::unique_ptr<PendingLoad> pending_;
  int activeIndex_ = -1;
  std::string activeName_;
  int activeSceneId_ = 0;
  int creatingSceneId_ = 0;
  int nextSceneId_ = 1;
};

}  // namespace engine
