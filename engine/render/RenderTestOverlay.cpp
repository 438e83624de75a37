#include "engine/render/RenderTestOverlay.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilders.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

UiQuad Quad(const UiRect& rect, const Vec4& color, const char* sprite = "white", bool sliced = false) {
  UiQuad q;
  q.rect = rect;
  q.color = color;
  q.sprite = sprite;
  q.sliced = sliced;
  return q;
}

}  // namespace

void RenderTestOverlay::Awake() {
  piece_ = MakeBox(Vec3(1.0f));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) pieces_.push_back(layout_.pieceAt(i, j));
}

void RenderTestOverlay::OnEnable() { world().system<RenderSystem>().AddSource(this); }

void RenderTestOverlay::OnDisable() {
  if (auto* system = world().findSystem<RenderSystem>()) system->RemoveSource(this);
}

void RenderTestOverlay::CollectDraws(RenderFrame& frame) {
  ParticleBatch batch;
  batch.key = reinterpret_cast<uintptr_t>(this);
  batch.revision = 1;  // the pieces never change
  batch.mesh = piece_;
  batch.positions = &pieces_;
  batch.model = glm::translate(Mat4(1.0f), layout_.piecesOrigin);
  batch.size = layout_.pieceSize;
  batch.state.color = layout_.pieceColor;
  frame.particles.push_back(batch);
  AddUi(frame);
}

void RenderTestOverlay::AddUi(RenderFrame& frame) const {
  const RenderTestLayout& l = layout_;
  UiQuad back = Quad(l.barRect, l.barBack, "bar", true);
  frame.ui.Add(back);
  UiQuad fill = back;
  fill.color = l.barFill;
  fill.fill = {UiFillMethod::Horizontal, l.barAmount, 0, true};
  frame.ui.Add(fill);

  UiQuad dial = Quad(l.dialRect, l.dialColor, "circle");
  dial.fill = {UiFillMethod::Radial360, l.dialAmount, 2, true};
  frame.ui.Add(dial);

  frame.ui.Add(Quad(l.fadeRect, Vec4(0, 0, 0, 1)));
  UiQuad fade = Quad(l.fadeRect, Vec4(1.0f));
  fade.alpha = l.fadeAlpha;
  frame.ui.Add(fade);

  frame.ui.Add(Quad(l.panel, l.panelColor, "rounded", true));
  for (int i = 0; i < 3; ++i) {
    UiText text;
    text.text = l.texts[i];
    text.rect = l.textRects[i];
    text.size = l.textSize;
    text.hAlign = UiHAlign::Left;
    frame.ui.Add(text);
  }
}

}  // namespace engine
