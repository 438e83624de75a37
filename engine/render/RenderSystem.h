// The scene side of drawing: keeps the enabled mesh renderers and lights,
// records their poses after every physics step for smooth drawing, and at the
// end of each frame gathers a RenderFrame and hands it to the backend: what
// the view can see, and with shadows on the sun's view and its casters. It
// owns the World's particle and UI sources, added before any other source, so
// both are drawn once per frame. With no backend (headless runs) it does
// nothing, so the game pays nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleRenderSource;
class RenderSource;
class UiRenderSource;
class World;

class RenderSystem : public WorldSystem {
 public:
  // Field of view and clip planes used by the default view provider.
  static constexpr float kDefaultFieldOfView = 60.0f;
  static constexpr float kDefaultNear = 0.3f;
  static constexpr float kDefaultFar = 1000.0f;
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr float kMinRenderScale = 0.25f;
  // Meshes thinner than this (world units, upright) cast no shadow.
  static constexpr float kFlatThickness = 0.05f;
  // Nor do meshes smaller than this many shadow map texels.
  static constexpr float kSmallestCaster = 3.0f;

  using ViewProvider = std::function<std::optional<RenderView>(World&, Vec2 screen)>;

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Draws after the other end-of-frame systems have settled the frame.
  int order() const override { return 900; }
  void OnFixedStep(World& world) override;
  void OnEndOfFrame(World& world) override;

  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }
  RenderSettings& settings() { return settings_; }
  // Where the frame is seen from; by default Camera::main, or failing any
  // camera the object tagged "MainCamera" with the default lens.
  void SetViewProvider(ViewProvider provider) { viewProvider_ = std::move(provider); }

  void AddSource(RenderSource* source);
  void RemoveSource(RenderSource* source);
  ParticleRenderSource& particleSource() { return *particleSource_; }
  UiRenderSource& uiSource() { return *uiSource_; }

  // The view of a camera component: its own matrices, lens and screen size.
  static RenderView CameraView(const Camera& camera);
  static std::optional<RenderView> DefaultView(World& world, Vec2 screen);

  // Gathers the frame now (the end of each frame does this when a backend is set).
  const RenderFrame& BuildFrame();
  const RenderFrame& lastFrame() const { return frame_; }
  // How far the frame is between the last two physics steps, 0..1.
  float interpolationAlpha() const;

  void Register(MeshRenderer& renderer);
  void Unregister(MeshRenderer& renderer);
  void Register(Light& light);
  void Unregister(Light& light);
  size_t rendererCount() const { return renderers_.size(); }

 private:
  static std::optional<RenderView> TaggedObjectView(World& world, Vec2 screen);
  void GatherMeshes(float alpha);
  void GatherLights();
  void FitShadow();
  void CullParticles();

  World& world_;
  RenderBackend* backend_ = nullptr;
  Vec2 screen_{540.0f, 960.0f};
  RenderSettings settings_;
  ViewProvider viewProvider_;
  std::vector<Handle<MeshRenderer>> renderers_;
  std::vector<Handle<Light>> lights_;
  std::vector<RenderSource*> sources_;
  std::unique_ptr<ParticleRenderSource> particleSource_;
  std::unique_ptr<UiRenderSource> uiSource_;
  RenderFrame frame_;
};

}  // namespace engine
