/*
 * Turns the scene into one RenderFrame that is reused from frame to frame. BuildFrame runs its
 * steps in an order they depend on: the shadow fit needs the view and the first light, the mesh
 * pass tests boxes against both the view and the fitted shadow, and the particle cull can only run
 * once the sources have added their batches. Renderers and lights are kept as handles that are
 * checked before use, while sources are plain pointers that must stay valid until removed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderSource.h"
#include "engine/render/RenderSource.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/UiRenderSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
  // A second registration changes nothing; a double entry would gather the same renderer or light
  // twice.
  for (auto& h : list)
    if (h.get() == &item) return;
  list.push_back(Handle<T>(&item));
}

// The world box of a mesh's box under an affine matrix: its centre moved,
// its extents through the matrix's absolute values (one product, not eight).
Bounds WorldBox(const Bounds& local, const Mat4& m) {
  if (local.empty()) return local;
  Vec3 center = Vec3(m * Vec4(local.center(), 1.0f));
  Vec3 e = local.extents();
  // A box with extents (1, 1, 1) turned 45 degrees about y gets 0.707 + 0.707 = 1.414 along x and
  // z and stays 1 along y, so the result always encloses the turned box.
  Vec3 extents =
      glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
  return Bounds::FromCenter(center, extents);
}

template <class T>
void RemoveItem(std::vector<Handle<T>>& list, T& item) {
  // Handles whose object is already gone are swept out on the same pass.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Handle<T>& h) { return !h || h.get() == &item; }),
             list.end());
}

}  // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world),
      viewProvider_(&RenderSystem::DefaultView),
      particleSource_(std::make_unique<ParticleRenderSource>(world)),
      uiSource_(std::make_unique<UiRenderSource>(world)) {
  // Particles first; the UI list is drawn over the scene whatever the order.
  AddSource(particleSource_.get());
  AddSource(uiSource_.get());
}

RenderSystem::~RenderSystem() = default;

RenderView RenderSystem::CameraView(const Camera& camera) {
  RenderView v;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix();
  v.position = camera.transform().position();
  v.forward = camera.transform().forward();
  return v;
}

std::optional<RenderView> RenderSystem::DefaultView(World& world, Vec2 screen) {
  if (const Camera* camera = Camera::main(world)) return CameraView(*camera);
  // Only when the scene has no camera at all does a tagged object stand in.
  if (world.FindObjectOfType<Camera>(true)) return std::nullopt;
  return TaggedObjectView(world, screen);
}

std::optional<RenderView> RenderSystem::TaggedObjectView(World& world, Vec2 screen) {
  GameObject* eye = world.FindWithTag(kMainCameraTag);
  // The height is divided by below, so a screen with none gives no view.
  if (!eye || screen.y <= 0.0f) return std::nullopt;
  return MakeRenderView(eye->transform(), kDefaultFieldOfView, screen.x / screen.y, kDefaultNear,
                        kDefaultFar);
}

void RenderSystem::Register(MeshRenderer& renderer) { AddOnce(renderers_, renderer); }
void RenderSystem::Unregister(MeshRenderer& renderer) { RemoveItem(renderers_, renderer); }
void RenderSystem::Register(Light& light) { AddOnce(lights_, light); }
void RenderSystem::Unregister(Light& light) { RemoveItem(lights_, light); }

void RenderSystem::AddSource(RenderSource* source) {
  // Null and repeats are ignored; a source listed twice would add its draws twice to each frame.
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void RenderSystem::RemoveSource(RenderSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

float RenderSystem::interpolationAlpha() const {
  const Time& time = world_.time();
  // With steps of 0.02 s, a last step at 1.00 and the clock at 1.015, this gives 0.015 / 0.02 =
  // 0.75. The clamp keeps the drawn pose from running past the newest step.
  return Clamp01(static_cast<float>((time.time() - time.fixedTime()) / time.fixedDeltaTime()));
}

void RenderSystem::OnFixedStep(World&) {
  if (!backend_) return;
  for (auto& h : renderers_)
    if (MeshRenderer* r = h.get()) r->motion().AfterFixedStep(r->transform());
}

void RenderSystem::OnEndOfFrame(World&) {
  if (!backend_) return;
  BuildFrame();
  backend_->DrawFrame(frame_);
}

const RenderFrame& RenderSystem::BuildFrame() {
  frame_.Clear();
  frame_.screen = screen_;
  frame_.clearColor = settings_.clearColor;
  frame_.environment = settings_.environment;
  frame_.renderScale = std::clamp(settings_.renderScale, kMinRenderScale, 1.0f);
  frame_.time = world_.time().unscaledTime();
  if (viewProvider_) frame_.view = viewProvider_(world_, screen_);
  GatherLights();
  FitShadow();
  GatherMeshes(interpolationAlpha());
  // Loops over a copy, so a source may add or remove sources while it collects without breaking
  // the loop; the change takes effect from the next frame.
  for (RenderSource* source : std::vector<RenderSource*>(sources_)) source->CollectDraws(frame_);
  CullParticles();
  frame_.SortDraws();
  return frame_;
}

void RenderSystem::GatherLights() {
  for (auto& h : lights_) {
    const Light* light = h.get();
    // Disabled lights are skipped here, so the first entry in the frame's list, the one that
    // casts, is the first active light registered.
    if (!light || !light->isActiveAndEnabled()) continue;
    frame_.lights.push_back({light->direction(), light->color() * light->intensity()});
  }
}

void RenderSystem::FitShadow() {
  // The first sun casts; a frame with no view or no sun has nothing to fit.
  if (!settings_.shadows || !frame_.view || frame_.lights.empty()) return;
  const Vec3& direction = frame_.lights.front().direction;
  // Written as a negated test so that a NaN direction is turned away along with a zero one.
  if (!(glm::dot(direction, direction) > 0.0f)) return;
  ShadowView fitted =
      FitShadowView(*frame_.view, direction, settings_.shadowDistance, settings_.shadowMapSize);
  fitted.casters.swap(frame_.shadow.casters);  // keeps the list's room from frame to frame
  frame_.shadow = std::move(fitted);
  frame_.shadow.casters.clear();
  frame_.shadowed = true;
}

void RenderSystem::GatherMeshes(float alpha) {
  // With no view the eye falls back to the origin looking along +z, only to give the depths a
  // meaning. No frustum is made then, so every mesh counts as in view and none casts, because
  // FitShadow has returned early.
  Vec3 eye = frame_.view ? frame_.view->position : Vec3(0.0f);
  Vec3 forward = frame_.view ? frame_.view->forward : Vec3(0, 0, 1);
  std::optional<Frustum> seen, lit;
  if (frame_.view) seen.emplace(frame_.view->viewProjection());
  if (frame_.shadowed) lit.emplace(frame_.shadow.viewProjection);
  float texel = frame_.shadow.texelSize;
  // Clears out dead handles first, which is what lets the loop below dereference each one
  // unchecked.
  renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), [](auto& h) { return !h; }),
                   renderers_.end());
  for (auto& h : renderers_) {
    MeshRenderer& r = *h.get();
    const auto& mesh = r.mesh();
    if (!r.visible() || !r.isActiveAndEnabled() || !mesh || mesh->indices().empty()) continue;
    Mat4 model = r.motion().DrawnMatrix(r.transform(), alpha);
    Bounds box = WorldBox(mesh->bounds(), model);
    bool inView = !seen || seen->MayContain(box);
    // Flat things (the ground, the water) have nothing below them to shade,
    // and what is smaller than a few texels of the map leaves no shadow to see.
    Vec3 size = box.size();
    // With texels 0.05 units wide the limit is 3 * 0.05 = 0.15, so a mesh whose longest side is
    // 0.1 casts nothing. The test for lit comes first because the box test needs that frustum.
    bool casts = lit && size.y > kFlatThickness &&
                 std::max({size.x, size.y, size.z}) > kSmallestCaster * texel &&
                 lit->MayContain(box);
    // A mesh outside the view is still kept if it casts, since its shadow can fall on something
    // the view does see.
    if (!inView && !casts) continue;
    // Measured along the view direction to the centre of the whole mesh's box, so all submeshes of
    // one mesh share the same depth.
    float depth = glm::dot(box.center() - eye, forward);
    static const Material kFallback;
    for (size_t s = 0; s < mesh->submeshes().size(); ++s) {
      if (mesh->submeshes()[s].indexCount == 0) continue;
      const Material* material = r.materialFor(s);
      MeshDraw draw{mesh, static_cast<int>(s), model,
                    DrawState::From(material ? *material : kFallback), depth};
      // Transparent materials cast no shadow. The caster's copy has to be taken before the draw is
      // moved into the main list.
      if (casts && draw.state.queue < Material::kFirstTransparentQueue)
        frame_.shadow.casters.push_back(draw);
      if (inView) frame_.draws.push_back(std::move(draw));
    }
  }
}

void RenderSystem::CullParticles() {
  // Without a view there is nothing to cull against and no eye to measure from, so all batches
  // stay as the sources left them.
  if (!frame_.view) return;
  Frustum seen(frame_.view->viewProjection());
  auto& batches = frame_.particles;
  batches.erase(std::remove_if(batches.begin(), batches.end(),
                               [&](const ParticleBatch& b) { return !seen.MayContain(b.bounds); }),
                batches.end());
  // Patches wholly far off draw their plants' far meshes.
  const Vec3& eye = frame_.view->position;
  float far = settings_.plantDetailDistance;
  for (ParticleBatch& b : batches) {
    if (!b.farPlant || b.bounds.empty()) continue;
    // The clamp finds the box's point closest to the eye, or the eye itself when it is inside. At
    // the default 24 units, a patch starting 25 away switches to its far mesh, while one reaching
    // from 20 to 30 keeps the near one. Comparing squares saves a root.
    Vec3 nearest = glm::clamp(eye, b.bounds.min, b.bounds.max);
    if (glm::dot(nearest - eye, nearest - eye) > far * far) b.plant = b.farPlant;
  }
}

}  // namespace engine
