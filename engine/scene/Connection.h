// A subscription that ends itself: an Event hands one out for each handler,
// and the handler is taken off when the connection is dropped (or
// disconnected). A connection that outlives its event does nothing. Keep
// them in a Connections list to end a component's subscriptions together.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// What a connection needs of its event; events stay alive-checked through
// the shared slot they hand out.
class Subscribable {
 public:
  virtual void Unsubscribe(int id) = 0;

 protected:
  ~Subscribable() = default;
};

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<Subscribable*> event, int id) : event_(std::move(event)), id_(id) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept
      : event_(std::move(other.event_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      event_ = std::move(other.event_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (id_ == 0) return;
    if (auto slot = event_.lock(); slot && *slot) (*slot)->Unsubscribe(id_);
    event_.reset();
    id_ = 0;
  }
  bool connected() const {
    auto slot = event_.lock();
    return id_ != 0 && slot && *slot;
  }

 private:
  std::weak_ptr<Subscribable*> event_;
  int id_ = 0;
};

// A component's subscriptions: add each as it is made, Clear (or drop the
// list) to end them all.
class Connections {
 public:
  Connections& operator+=(Connection connection) {
    list_.push_back(std::move(connection));
    return *this;
  }
  void Clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }

 private:
  std::vector<Connection> list_;
};

}  // namespace engine
