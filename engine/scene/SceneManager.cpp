/*
 * Replaces the active scene by running a registered list of build steps. A load call only records
 * a pending load, and a newer one discards it. OnEndOfFrame runs the steps in dormant batches;
 * Activate then destroys the old scene's roots and wakes what was built. Scene ids tell which
 * roots belong to the scene being left.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, std::vector<BuildStep> steps) {
  // An index registered again keeps only the later definition, so FindDefinition has at most one
  // match.
  std::erase_if(scenes_, [&](const Definition& d) { return d.index == buildIndex; });
  scenes_.push_back(Definition{buildIndex, std::move(name), std::move(steps)});
}

bool SceneManager::HasScene(int buildIndex) const { return FindDefinition(buildIndex) != nullptr; }

const SceneManager::Definition* SceneManager::FindDefinition(int buildIndex) const {
  for (const Definition& d : scenes_)
    if (d.index == buildIndex) return &d;
  return nullptr;
}

void SceneManager::DiscardPending() {
  if (!pending_) return;
  // A newer load wins; what the older one built never wakes up.
  for (auto& h : pending_->built)
    if (GameObject* go = h.get(); go && !go->transform().parent()) world_.DestroyDormant(go);
  pending_.reset();
}

void SceneManager::LoadScene(int buildIndex) {
  // Looked up before DiscardPending, so an unknown index leaves a load already under way
  // untouched.
  const Definition* scene = FindDefinition(buildIndex);
  if (!scene) {
    Log::Error("no scene with build index ", buildIndex);
    return;
  }
  DiscardPending();
  pending_ = std::make_unique<PendingLoad>();
  pending_->scene = scene;
  pending_->sceneId = nextSceneId_++;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  const Definition* scene = FindDefinition(buildIndex);
  if (!scene) {
    Log::Error("no scene with build index ", buildIndex);
    operation->isDone = true;  // nothing will come; callers waiting on it must not hang
    return operation;
  }
  DiscardPending();
  pending_ = std::make_unique<PendingLoad>();
  pending_->scene = scene;
  pending_->operation = operation;
  pending_->sceneId = nextSceneId_++;
  return operation;
}

void SceneManager::RunStep(PendingLoad& load) {
  // Put back after the step, so that objects created between steps are not counted as part of the
  // scene still being built.
  int previous = creatingSceneId_;
  creatingSceneId_ = load.sceneId;
  world_.BeginBatch();
  load.scene->steps[load.nextStep](world_);
  // Passing false keeps the objects dormant; their handles are collected for Activate or
  // DiscardPending.
  auto built = world_.EndBatch(false);
  creatingSceneId_ = previous;
  load.built.insert(load.built.end(), built.begin(), built.end());
  ++load.nextStep;
}

void SceneManager::Activate(PendingLoad& load) {
  // Unload the old scene first so the new one's managers find no stale copies.
  for (auto& object : world_.objects_) {
    GameObject& go = *object;
    if (go.transform().parent() == nullptr && go.sceneId_ == activeSceneId_ &&
        !world_.IsDormant(go))
      world_.Destroy(&go);
  }
  world_.ProcessDestroys();
  activeSceneId_ = load.sceneId;
  creatingSceneId_ = load.sceneId;
  activeIndex_ = load.scene->index;
  activeName_ = load.scene->name;
  world_.ActivateDormant(load.built);
}

void SceneManager::OnEndOfFrame() {
  if (!pending_) return;
  PendingLoad& load = *pending_;
  size_t total = load.scene->steps.size();
  if (!load.operation) {
    while (load.nextStep < total) RunStep(load);
  } else if (load.nextStep < total) {
    RunStep(load);  // one step per frame keeps frames short
  }
  // After 2 of 4 steps progress is 0.9 * 2 / 4 = 0.45. A scene without steps goes straight to 0.9,
  // avoiding a division by zero.
  if (load.operation)
    load.operation->progress =
        total == 0 ? 0.9f : 0.9f * static_cast<float>(load.nextStep) / static_cast<float>(total);
  if (load.nextStep < total) return;
  // A held load stays in pending_ and is checked again on the next call.
  if (load.operation && !load.operation->allowSceneActivation) return;
  // Moved out first, so a load requested while objects wake becomes a new pending load instead of
  // discarding the one being activated.
  std::unique_ptr<PendingLoad> done = std::move(pending_);
  Activate(*done);
  if (done->operation) {
    done->operation->progress = 1.0f;
    done->operation->isDone = true;
  }
}

}  // namespace engine
