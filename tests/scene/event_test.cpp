/*
 * Checks how events call their handlers and how handlers come off. Subscribe gives an id for
 * Unsubscribe, Add and Remove work on a component's method, and Connect gives an object that takes
 * its handler off when it goes. The handlers write to a log or list, so the tests compare both who
 * was called and in what order. Much of it concerns changes made while a raise is running or after
 * an owner has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/World.h"

using engine::Event;
using Log = std::vector<std::string>;

TEST(Events, CalledInSubscriptionOrderWithTheirArgument) {
  Event<int> e;
  Log log;
  e.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
  e.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  e.Raise(7);
  EXPECT_EQ(log, (Log{"a7", "b7"}));
}

TEST(Events, SubscribingAndUnsubscribingDuringARaise) {
  Event<> e;
  Log log;
  // Captured by reference because the id exists only after the second Subscribe below; the first
  // handler reads it during the raise.
  int second = 0;
  e.Subscribe([&] {
    log.push_back("first");
    e.Unsubscribe(second);                         // not yet called: skipped
    e.Subscribe([&] { log.push_back("added"); });  // waits for the next raise
  });
  second = e.Subscribe([&] { log.push_back("second"); });
  int self = 0;
  self = e.Subscribe([&] {
    log.push_back("self");
    e.Unsubscribe(self);
  });
  e.Raise();
  EXPECT_EQ(log, (Log{"first", "self"}));
  log.clear();
  // "second" and "self" are off by now, and the handler added during the first raise gets its
  // first call. This raise adds one more, which the log doesn't show as it must wait too.
  e.Raise();
  EXPECT_EQ(log, (Log{"first", "added"}));
}

enum class Crop { Wheat, Corn };

// A component, so that the event can tell when the world has destroyed the handler's owner.
class Listener : public engine::Component {
 public:
  void OnCrop(Crop c) { heard.push_back(c); }
  std::vector<Crop> heard;
};

TEST(Events, MethodHandlersCanBeRemovedAndDestroyedOwnersAreSkipped) {
  engine::World world;
  Event<Crop> e;
  auto* a = world.CreateObject("a")->AddComponent<Listener>();
  auto* b = world.CreateObject("b")->AddComponent<Listener>();
  e.Add(a, &Listener::OnCrop);
  e.Add(b, &Listener::OnCrop);
  e.Raise(Crop::Corn);
  e.Remove(a, &Listener::OnCrop);
  e.Raise(Crop::Wheat);
  EXPECT_EQ(a->heard, (std::vector<Crop>{Crop::Corn}));
  EXPECT_EQ(b->heard, (std::vector<Crop>{Crop::Corn, Crop::Wheat}));
  world.Destroy(&b->gameObject());
  // Destroy only marks the object; the step frees it, and the event then no longer counts its
  // handler.
  world.Step(0.016f);
  EXPECT_EQ(e.count(), 0u);
  e.Raise(Crop::Wheat);  // must not touch the freed listener
}

TEST(Events, AConnectionTakesItsHandlerOffWhenItGoes) {
  Event<int> e;
  Log log;
  engine::Connections held;
  held += e.Connect([&](int v) { log.push_back("held" + std::to_string(v)); });
  {
    engine::Connection brief =
        e.Connect([&](int v) { log.push_back("brief" + std::to_string(v)); });
    e.Raise(1);
  }
  e.Raise(2);
  engine::Connection moved = e.Connect([&](int v) { log.push_back("moved" + std::to_string(v)); });
  // The move hands the subscription over, so the handler stays on and is called once by the next
  // raise.
  engine::Connection target = std::move(moved);
  EXPECT_FALSE(moved.connected());
  EXPECT_TRUE(target.connected());
  e.Raise(3);
  held.Clear();
  target.Disconnect();
  e.Raise(4);
  EXPECT_EQ(log, (Log{"held1", "brief1", "held2", "held3", "moved3"}));
  EXPECT_EQ(e.count(), 0u);
}

TEST(Events, AConnectionMayOutliveItsEventAndEndDuringARaise) {
  engine::Connection survivor;
  {
    Event<> e;
    survivor = e.Connect([] {});
    EXPECT_TRUE(survivor.connected());
  }
  EXPECT_FALSE(survivor.connected());
  survivor.Disconnect();  // nothing left to take off

  Event<> e;
  Log log;
  // Declared before it is assigned so that the handler can capture it and disconnect itself while
  // it runs.
  engine::Connection self;
  self = e.Connect([&] {
    log.push_back("once");
    self.Disconnect();
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(log, (Log{"once"}));
}
