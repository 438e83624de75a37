/*
 * Finds what lies under a point and turns pointer events into calls on widgets. Each pointer id
 * has at most one entry in presses_, made on down and erased on up or cancel, and the widget
 * pressed first keeps receiving that pointer wherever it moves. Widgets are held by handle and
 * checked through Live before they are called, because they can vanish or be disabled between
 * events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

struct Hit {
  Graphic* graphic;
  int sortOrder;
  size_t canvasIndex;  // root canvases in creation order
  size_t drawIndex;    // pre-order within the canvas: later draws on top
};

// Raycast target, canvas and group state are all checked at query time, so a change to any of them
// takes effect on the next hit test.
bool Blocks(const Graphic& g) {
  if (!g.isActiveAndEnabled() || !g.raycastTarget()) return false;
  Canvas* canvas = g.canvas();
  return canvas && canvas->enabled() && CanvasGroup::Resolve(g.gameObject()).blocksRaycasts;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  // Both systems live as long as the world; the subscription needs no undoing.
  world.system<Input>().onPointer.Subscribe([this](const PointerEvent& e) { OnPointer(e); });
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<Hit> hits;
  size_t canvasIndex = 0;
  const CanvasRegistry* registry = world_.findSystem<CanvasRegistry>();
  if (!registry) return {};
  for (Canvas* canvas : registry->canvases()) {
    // Graphics of nested canvases are already collected through their root's children; visiting
    // those canvases too would list them twice.
    if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
    std::vector<Graphic*> graphics = canvas->gameObject().GetComponentsInChildren<Graphic>();
    for (size_t i = 0; i < graphics.size(); ++i)
      if (Blocks(*graphics[i]) && graphics[i]->Raycast(screen))
        hits.push_back({graphics[i], canvas->sortOrder(), canvasIndex, i});
    ++canvasIndex;
  }
  // Sort order decides first, then the later canvas, then the later graphic. A graphic on a canvas
  // of order 5 comes before any on order 0, whatever their indexes.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    return a.drawIndex > b.drawIndex;
  });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.graphic);
  return out;
}

// RaycastAll's first hit, found by trying the graphics from the top down and
// stopping at the first under the point: every drag asks this each frame.
Graphic* EventSystem::RaycastTop(Vec2 screen) const {
  const CanvasRegistry* registry = world_.findSystem<CanvasRegistry>();
  if (!registry) return nullptr;
  std::vector<std::pair<int, Canvas*>> roots;  // sort order, canvas: later ones on top
  for (Canvas* canvas : registry->canvases())
    if (canvas->isRootCanvas() && canvas->isActiveAndEnabled())
      roots.emplace_back(canvas->sortOrder(), canvas);
  // The sort must be stable: roots of equal order stay in creation order, and the reverse walk
  // then tries the newest first, matching RaycastAll.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    std::vector<Graphic*> graphics = root->second->gameObject().GetComponentsInChildren<Graphic>();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if (Blocks(**g) && (*g)->Raycast(screen)) return *g;
  }
  return nullptr;
}

// Uses findSystem, so a world without Input answers false.
bool EventSystem::IsPointerOverUI() const {
  const Input* input = world_.findSystem<Input>();
  return input && IsPointOverUI(input->mousePosition());
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  const Input* input = world_.findSystem<Input>();
  const Touch* touch = input ? input->FindTouch(pointerId) : nullptr;
  return touch && IsPointOverUI(touch->position);
}

// Null also when the pointer is down but pressed no widget, or when its widget is no longer live.
Selectable* EventSystem::pressedBy(int pointerId) const {
  for (const Press& p : presses_)
    if (p.pointerId == pointerId) return Live(p);
  return nullptr;
}

// A handle may still resolve to an object already marked for destruction, so that is tested as
// well.
Selectable* EventSystem::Live(const Press& press) {
  Selectable* s = press.target.get();
  return s && s->isActiveAndEnabled() && !s->IsMarkedDestroyed() ? s : nullptr;
}

// Sets *hit even when no widget is found, so callers can tell a bare graphic from empty space.
// Disabled widgets are passed over in favour of one further up, but a widget that is merely not
// interactable is returned and so shields those above it.
Selectable* EventSystem::WidgetAt(Vec2 screen, GameObject** hit) const {
  Graphic* top = RaycastTop(screen);
  *hit = top ? &top->gameObject() : nullptr;
  if (!top) return nullptr;
  // The nearest widget at or above the graphic takes it, even when it cannot act on it.
  for (Transform* t = &top->transform(); t; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

// The hit test is redone at the event's position. overPressed compares the widget found there with
// the pressed one, so it turns false when the pointer slides off and true again when it comes
// back.
PointerEventData EventSystem::DataFor(const Press& press, const PointerEvent& e) const {
  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = e.position;
  data.pressPosition = press.pressPosition;
  data.delta = e.delta;
  Selectable* under = WidgetAt(e.position, &data.hit);
  data.overPressed = under && under == press.target.get();
  return data;
}

void EventSystem::OnPointer(const PointerEvent& e) {
  switch (e.action) {
    case PointerAction::Down:
      OnDown(e);
      break;
    case PointerAction::Move:
      OnMove(e);
      break;
    case PointerAction::Up:
    case PointerAction::Cancel:
      OnUp(e);
      break;
  }
}

void EventSystem::OnDown(const PointerEvent& e) {
  // A second down with the same id replaces the old press without telling its widget; otherwise
  // two entries would share one id.
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == e.pointerId; });
  GameObject* hit = nullptr;
  Selectable* widget = WidgetAt(e.position, &hit);
  Press press{e.pointerId, nullptr, e.position};
  // A press on a widget that is not interactable is recorded with no target, so it stays dead even
  // if the widget is switched on before release.
  if (widget && widget->IsInteractable()) press.target = Handle<Selectable>(widget);
  presses_.push_back(press);
  // Works on the local copy, not the stored entry, so a handler that changes presses_ cannot
  // invalidate it.
  if (Selectable* target = Live(press)) target->OnPointerDown(DataFor(press, e));
}

void EventSystem::OnMove(const PointerEvent& e) {
  Press* press = FindPress(e.pointerId);
  Selectable* target = press ? Live(*press) : nullptr;
  if (!target) return;
  // Built before the target is cleared below, while the press still names its widget.
  PointerEventData data = DataFor(*press, e);
  if (!target->IsInteractable()) {
    // Switched off mid-press: it lets go and hears no more of this pointer.
    press->target = nullptr;
    // Reported as off the widget, so the release does not look like one made over it.
    data.overPressed = false;
    target->OnPointerUp(data);
    return;
  }
  target->OnPointerDrag(data);
}

void EventSystem::OnUp(const PointerEvent& e) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.pointerId == e.pointerId; });
  if (it == presses_.end()) return;
  // Copied out and erased before any callback, so handlers already see this pointer as released
  // and pressedBy gives null for it.
  Press press = *it;
  presses_.erase(it);
  Selectable* target = Live(press);
  if (!target) return;
  PointerEventData data = DataFor(press, e);
  // Decided before OnPointerUp runs, from the state at the moment of release. A cancel ends the
  // press but never clicks.
  bool click = e.action == PointerAction::Up && data.overPressed && target->IsInteractable();
  if (e.action == PointerAction::Cancel) data.overPressed = false;
  target->OnPointerUp(data);
  // OnPointerUp may have disabled or destroyed the widget, so it is checked again before the
  // click.
  if (click && Live(press)) target->OnPointerClick(data);
}

}  // namespace engine
