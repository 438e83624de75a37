// Touches and the primary pointer of one World, fed by the platform (the
// window, the browser page or a test) in screen pixels, origin bottom-left.
//
// When changes are seen: the platform feeds events between World::Step calls
// and each takes effect at once, so the whole next frame sees it - its Start
// calls, every physics step (FixedUpdate and the systems after it), Update,
// LateUpdate and the end-of-frame systems. Input is the last system at the
// end of a frame; there Began and Moved touches turn Stationary and Ended or
// Canceled ones are removed. A frame with two physics steps shows a Began
// touch to both, a frame with none to neither: code that must not miss a tap
// reads it in Update. Between two frames the queries already show the
// coming frame.
// A touch gets at most one Began or Ended per frame: an end (or a new touch
// with the same id) that arrives in the frame its touch began waits for the
// next frame boundary, so a tap that begins and ends between two frames is
// seen as Began in one frame and as Ended in the next. Moves in between are
// merged into the frame's phase and position.
// The primary pointer (what the mouse-style helpers read) is the touch that
// began while no primary was held; the desktop mouse feeds it as any id.
#pragma once

#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"
#include "engine/scene/Event.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Input : public WorldSystem {
 public:
  static constexpr int kNoPointer = -1;

  int order() const override { return 1000; }  // after every other system has read the frame
  void OnEndOfFrame(World& world) override;

  // Platform side.
  void BeginTouch(int id, float x, float y);
  void MoveTouch(int id, float x, float y);
  void EndTouch(int id, float x, float y);
  // The touch ends without a tap (the window lost focus, the OS took the gesture).
  void CancelTouch(int id);
  void CancelAll();

  // Game side: this frame's touches in the order they began, ended ones included.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range gives a default touch.
  Touch GetTouch(int index) const;
  const Touch* FindTouch(int fingerId) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // Only button 0, the primary pointer, exists; other buttons read false.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  // The primary pointer's position, or where it last was.
  Vec2 mousePosition() const { return mousePosition_; }
  int primaryPointerId() const { return primaryId_; }

  // Raised as each change takes effect (the UI router listens).
  Event<const PointerEvent&> onPointer;

 private:
  struct Pending {
    int id;
    PointerAction action;
    Vec2 position;
  };

  void Apply(const Pending& event);
  bool MustWait(const Pending& event, const Touch* touch) const;
  void ApplyDown(const Pending& event);
  void ApplyMove(Touch& touch, const Pending& event);
  void ApplyUp(Touch& touch, const Pending& event);
  Touch* Find(int id);
  bool HasWaiting(int id) const;
  const Touch* primary() const;
  void Notify(const Touch& touch, PointerAction action, Vec2 delta);

  std::vector<Touch> touches_;
  std::vector<Pending> waiting_;  // for the next frame boundary, in arrival order
  int primaryId_ = kNoPointer;
  Vec2 mousePosition_{0.0f};
};

}  // namespace engine
