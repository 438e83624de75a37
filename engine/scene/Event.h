// Multicast events with no argument or one. Handlers run in subscription
// order; a handler may subscribe or unsubscribe anyone during a raise (a
// handler removed mid-raise is not called, one added mid-raise waits for the
// next raise); a handler owned by a destroyed scene object is never called.
// Connect hands out a Connection that takes its handler off when it goes.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

namespace engine {

template <class... Args>
class Event : public Subscribable {
 public:
  using Fn = std::function<void(Args...)>;

  Event() = default;
  // A copy has the handlers but hands out its own connections.
  Event(const Event& other) : handlers_(other.handlers_), nextId_(other.nextId_) {}
  Event& operator=(const Event& other) {
    handlers_ = other.handlers_;
    nextId_ = other.nextId_;
    return *this;
  }
  ~Event() {
    if (self_) *self_ = nullptr;
  }

  // The handler stays until the returned connection goes.
  [[nodiscard]] Connection Connect(Fn fn) { return Hold(Subscribe(std::move(fn))); }
  [[nodiscard]] Connection Connect(const Object* owner, Fn fn) {
    return Hold(Subscribe(owner, std::move(fn)));
  }
  template <class C>
  [[nodiscard]] Connection Connect(C* obj, void (C::*method)(Args...)) {
    return Hold(Add(obj, method));
  }

  int Subscribe(Fn fn) { return Push(std::move(fn), nullptr, {}, {}); }
  // Skipped (and dropped) once `owner` is destroyed.
  int Subscribe(const Object* owner, Fn fn) { return Push(std::move(fn), owner, owner, {}); }

  // obj->method as a handler; Remove with the same pair takes it off again.
  template <class C>
  int Add(C* obj, void (C::*method)(Args...)) {
    const Object* owner = nullptr;
    if constexpr (std::is_base_of_v<Object, C>) owner = obj;
    return Push([obj, method](Args... args) { (obj->*method)(args...); }, owner, obj, Key(method));
  }
  template <class C>
  void Remove(C* obj, void (C::*method)(Args...)) {
    std::string key = Key(method);
    for (auto& h : handlers_)
      if (!h.removed && h.target == obj && h.method == key) {
        h.removed = true;
        return;
      }
  }

  void Unsubscribe(int id) override {
    for (auto& h : handlers_)
      if (h.id == id) h.removed = true;
    Prune();
  }
  // Every handler bound to this object.
  void RemoveAll(const void* target) {
    for (auto& h : handlers_)
      if (h.target == target) h.removed = true;
    Prune();
  }
  void Clear() {
    for (auto& h : handlers_) h.removed = true;
    Prune();
  }

  void Raise(Args... args) {
    ++raising_;
    int last = nextId_ - 1;  // handlers added during this raise wait for the next one
    for (size_t i = 0; i < handlers_.size(); ++i) {
      if (handlers_[i].id > last) break;
      if (handlers_[i].removed) continue;
      if (handlers_[i].hasOwner && !handlers_[i].owner) {
        handlers_[i].removed = true;
        continue;
      }
      Fn fn = handlers_[i].fn;  // the vector may grow while fn runs
      fn(args...);
    }
    --raising_;
    Prune();
  }
  void operator()(Args... args) { Raise(args...); }

  size_t count() const {
    return static_cast<size_t>(
        std::count_if(handlers_.begin(), handlers_.end(),
                      [](const Entry& h) { return !h.removed && (!h.hasOwner || h.owner); }));
  }
  bool empty() const { return count() == 0; }

 private:
  Connection Hold(int id) {
    if (!self_) self_ = std::make_shared<Subscribable*>(this);
    return Connection(self_, id);
  }

  struct Entry {
    int id = 0;
    Fn fn;
    Handle<Object> owner;
    bool hasOwner = false;
    const void* target = nullptr;
    std::string method;
    bool removed = false;
  };

  template <class M>
  static std::string Key(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  int Push(Fn fn, const Object* owner, const void* target, std::string method) {
    Entry e;
    e.id = nextId_++;
    e.fn = std::move(fn);
    e.owner = Handle<Object>(owner);
    e.hasOwner = owner != nullptr;
    e.target = target;
    e.method = std::move(method);
    handlers_.push_back(std::move(e));
    return handlers_.back().id;
  }

  void Prune() {
    if (raising_ == 0) std::erase_if(handlers_, [](const Entry& h) { return h.removed; });
  }

  std::vector<Entry> handlers_;
  int nextId_ = 1;
  int raising_ = 0;
  std::shared_ptr<Subscribable*> self_;  // what this event's connections look through
};

}  // namespace engine
