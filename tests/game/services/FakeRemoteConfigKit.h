// A remote configuration kit that a test makes ready by hand and whose
// remote values are whatever the test's `load` writes into the record.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/services/RemoteConfigKit.h"

namespace test {

class FakeRemoteConfigKit final : public game::RemoteConfigKit {
 public:
  void WhenInitialised(std::function<void()> callback) override {
    if (ready_)
      callback();
    else
      waiting_.push_back(std::move(callback));
  }
  void LoadInto(game::Config& config) override {
    ++loads;
    if (load) load(config);
  }

  void Initialise() {
    ready_ = true;
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : callbacks) callback();
  }
  size_t waiting() const { return waiting_.size(); }

  std::function<void(game::Config&)> load;
  int loads = 0;

 private:
  bool ready_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace test
