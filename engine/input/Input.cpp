/*
 * Turns touch calls into per-frame touch states and pointer events. Begin, Move, End and Cancel
 * all pass through Apply, which either queues the event in waiting_ or changes touches_ and raises
 * onPointer at once. OnEndOfFrame drops ended touches, resets the others to Stationary and replays
 * the queue, so a quick tap shows as a press in one frame and a release in the next. The primary
 * finger also feeds the mouse-style queries.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginTouch(int id, float x, float y) { Apply({id, PointerAction::Down, Vec2(x, y)}); }
void Input::MoveTouch(int id, float x, float y) { Apply({id, PointerAction::Move, Vec2(x, y)}); }
void Input::EndTouch(int id, float x, float y) { Apply({id, PointerAction::Up, Vec2(x, y)}); }

void Input::CancelTouch(int id) {
  const Touch* touch = Find(id);
  Apply({id, PointerAction::Cancel, touch ? touch->position : Vec2(0.0f)});
}

void Input::CancelAll() {
  waiting_.clear();  // whatever was queued is stale once the window loses the pointer
  // Ids are gathered first because cancelling raises onPointer, and a handler that feeds events
  // could change touches_ during the loop.
  std::vector<int> ids;
  for (const Touch& t : touches_)
    if (!t.ended()) ids.push_back(t.fingerId);
  // For a touch that began this frame the cancel is queued, and takes effect in OnEndOfFrame.
  for (int id : ids) CancelTouch(id);
}

void Input::OnEndOfFrame(World&) {
  std::erase_if(touches_, [this](const Touch& t) {
    // The primary id is given up only as its touch is removed, so GetMouseButtonUp can still
    // report the release during its frame. Other held fingers do not inherit the role; the next
    // new touch takes it.
    if (t.ended() && t.fingerId == primaryId_) primaryId_ = kNoPointer;
    return t.ended();
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  // The queue is emptied before the replay because Apply may queue again. If a Down and an Up of
  // one finger were waiting, the Down applies now and the Up waits one more frame.
  std::vector<Pending> waiting = std::move(waiting_);
  waiting_.clear();
  for (const Pending& event : waiting) Apply(event);
}

Touch* Input::Find(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::HasWaiting(int id) const {
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [id](const Pending& p) { return p.id == id; });
}

bool Input::MustWait(const Pending& event, const Touch* touch) const {
  if (HasWaiting(event.id)) return true;  // keep each finger's events in order
  if (!touch) return false;
  bool ending = event.action == PointerAction::Up || event.action == PointerAction::Cancel;
  // A release in the same frame as its press waits, so readers of that frame see Began and not a
  // touch that has already ended.
  if (ending) return touch->phase == TouchPhase::Began;
  // A new touch reusing the id of one that ended this frame.
  return event.action == PointerAction::Down && touch->ended();
}

void Input::Apply(const Pending& event) {
  Touch* touch = Find(event.id);
  if (MustWait(event, touch)) {
    waiting_.push_back(event);
    return;
  }
  if (!touch) {
    if (event.action == PointerAction::Down) ApplyDown(event);
    return;  // moves and ends of unknown fingers are dropped
  }
  // A finger that ended this frame ignores late moves and ends; a new Down for it was already
  // queued by MustWait.
  if (touch->ended()) return;
  if (event.action == PointerAction::Down || event.action == PointerAction::Move)
    ApplyMove(*touch, event);  // a repeated press of a held finger only moves it
  else
    ApplyUp(*touch, event);
}

void Input::ApplyDown(const Pending& event) {
  Touch t;
  t.fingerId = event.id;
  t.position = t.startPosition = event.position;
  t.phase = TouchPhase::Began;
  touches_.push_back(t);
  if (primaryId_ == kNoPointer) primaryId_ = event.id;
  if (primaryId_ == event.id) mousePosition_ = event.position;
  Notify(t, PointerAction::Down, Vec2(0.0f));
}

void Input::ApplyMove(Touch& touch, const Pending& event) {
  Vec2 delta = event.position - touch.position;
  if (delta == Vec2(0.0f)) return;
  touch.position = event.position;
  // Moves add up over the frame while each event carries its own step: (3, 0) then (2, 0) leave
  // (5, 0) here.
  touch.deltaPosition += delta;
  // A touch in its first frame stays Began even if it moves, so the press is not hidden.
  if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
  if (primaryId_ == event.id) mousePosition_ = event.position;
  Touch copy = touch;  // handlers may feed more events and grow the list
  Notify(copy, PointerAction::Move, delta);
}

void Input::ApplyUp(Touch& touch, const Pending& event) {
  Vec2 delta = event.position - touch.position;
  touch.position = event.position;
  touch.deltaPosition += delta;
  touch.phase = event.action == PointerAction::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  if (primaryId_ == event.id) mousePosition_ = event.position;
  Touch copy = touch;
  Notify(copy, event.action, delta);
}

void Input::Notify(const Touch& touch, PointerAction action, Vec2 delta) {
  PointerEvent e;
  e.pointerId = touch.fingerId;
  e.action = action;
  e.position = touch.position;
  e.startPosition = touch.startPosition;
  e.delta = delta;
  onPointer.Raise(e);
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<size_t>(index)];
}

const Touch* Input::primary() const {
  // The pointer leads into touches_, so it holds only until that list next changes.
  return primaryId_ == kNoPointer ? nullptr : FindTouch(primaryId_);
}

bool Input::GetMouseButtonDown(int button) const {
  // Only button 0 maps to the primary finger; other buttons read as not pressed.
  const Touch* p = button == 0 ? primary() : nullptr;
  return p && p->phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) const {
  const Touch* p = button == 0 ? primary() : nullptr;
  return p && !p->ended();
}

bool Input::GetMouseButtonUp(int button) const {
  const Touch* p = button == 0 ? primary() : nullptr;
  return p && p->ended();
}

}  // namespace engine
