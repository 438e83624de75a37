// Turns the World's UI widgets into the frame's UI draw list: the active root
// canvases from the lowest sort order up (equal orders in the order they were
// made, as the EventSystem stacks them), and inside each canvas its tree with
// parents before children and siblings in order. Images become quads, Texts
// become text blocks, in screen pixels, faded by their canvas groups and
// shown in the pressed or disabled look of the button they belong to. The
// RenderSystem owns one per World, so the UI is drawn exactly once.
#pragma once

#include "engine/render/ButtonLook.h"
#include "engine/render/RenderSource.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class GameObject;
class Image;
class Text;
class World;

class UiRenderSource : public RenderSource {
 public:
  explicit UiRenderSource(World& world) : world_(world) {}

  void CollectDraws(RenderFrame& frame) override;
  // Appends the whole UI, back to front.
  void Build(UiDrawList& out) const;

  static UiQuad QuadFor(const Image& image, float canvasScale, float groupAlpha,
                        const ButtonLook& look = ButtonLook());
  static UiText TextFor(const Text& text, float canvasScale, float groupAlpha,
                        const ButtonLook& look = ButtonLook());

 private:
  void Walk(const GameObject& object, float canvasScale, const ButtonLook& look,
            UiDrawList& out) const;
  static void AddGraphics(const GameObject& object, float canvasScale, const ButtonLook& look,
                          UiDrawList& out);

  World& world_;
};

}  // namespace engine
