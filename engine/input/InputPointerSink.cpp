/*
 * Each call looks up the World's Input system afresh and hands on the id and position unchanged,
 * so Input has the event before the platform's call returns.
 */
#include "engine/input/InputPointerSink.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace engine {

void InputPointerSink::PointerDown(int id, float x, float y) {
  world_.system<Input>().BeginTouch(id, x, y);
}

void InputPointerSink::PointerMove(int id, float x, float y) {
  world_.system<Input>().MoveTouch(id, x, y);
}

void InputPointerSink::PointerUp(int id, float x, float y) {
  world_.system<Input>().EndTouch(id, x, y);
}

void InputPointerSink::PointerCancel(int id) { world_.system<Input>().CancelTouch(id); }

}  // namespace engine
