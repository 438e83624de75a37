// A component that records its lifecycle calls into a shared log, for tests
// that check the engine's call order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace test {

class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { log_.push_back(id_ + ":" + what); }
  std::vector<std::string>& log_;
  std::string id_;
};

}  // namespace test
