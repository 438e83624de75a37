// Routes pointers to the UI of one World. Listens to Input: on a press it
// finds the topmost raycast-target graphic under the pointer - the highest
// canvas sortOrder first, then later in the hierarchy (later siblings and
// children draw on top) - and presses the nearest Selectable at or above it;
// moves of that pointer drag it, and a release over it clicks it. Graphics
// under a CanvasGroup that does not block raycasts are not hit at all, so
// taps pass through them. Routing happens when Input applies the change,
// which is between frames (or at the end of a frame for a deferred change),
// so widget state is settled for the whole of the next frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class Selectable;
class World;

class EventSystem : public WorldSystem {
 public:
  explicit EventSystem(World& world);

  // Raycast-target graphics under the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vec2 screen) const;
  Graphic* RaycastTop(Vec2 screen) const;

  // The primary pointer (or where it last was) is over a UI element.
  bool IsPointerOverUI() const;
  // That touch is over a UI element; false for a finger not on the screen.
  bool IsPointerOverUI(int pointerId) const;
  bool IsPointOverUI(Vec2 screen) const { return RaycastTop(screen) != nullptr; }

  // What that pointer pressed and still holds, if anything.
  Selectable* pressedBy(int pointerId) const;

 private:
  struct Press {
    int pointerId;
    Handle<Selectable> target;  // none when the press landed on a graphic with no widget
    Vec2 pressPosition;
  };

  void OnPointer(const PointerEvent& e);
  void OnDown(const PointerEvent& e);
  void OnMove(const PointerEvent& e);
  void OnUp(const PointerEvent& e);
  Selectable* WidgetAt(Vec2 screen, GameObject** hit) const;
  PointerEventData DataFor(const Press& press, const PointerEvent& e) const;
  Press* FindPress(int pointerId);
  static Selectable* Live(const Press& press);

  World& world_;
  std::vector<Press> presses_;
};

}  // namespace engine
