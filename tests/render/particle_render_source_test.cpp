// Particle systems as the renderer receives them: one batch per active
// system, its pieces copied out again only when they change; crop patches
// as their plant, their cut pieces kept as stubble stamped with when they
// were cut.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "FakeBackend.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleRenderSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace {

using engine::ParticleBatch;
using engine::ParticleMesh;
using engine::Vec3;
using engine::Vec4;

// The instances expected for pieces that are all uncut: xyz is the place within the patch and w
// holds kStanding, where a cut piece carries the time of its cut instead.
std::vector<Vec4> Standing(std::initializer_list<Vec3> points) {
  std::vector<Vec4> out;
  for (const Vec3& p : points) out.emplace_back(p, ParticleBatch::kStanding);
  return out;
}

struct Field {
  engine::World world;
  test::FakeBackend backend;
  engine::RenderSystem& render = world.system<engine::RenderSystem>();

  Field() { render.SetBackend(&backend); }
  engine::ParticleSystem* Add(const char* name, Vec3 at, std::initializer_list<Vec3> pieces) {
    engine::GameObject* object = world.CreateObject(name);
    object->transform().SetPosition(at);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // Pieces are given relative to the object, so at does not enter into them; it reaches the
    // batch through the model matrix.
    for (const Vec3& p : pieces) system->Emit(p);
    return system;
  }
  // Runs one frame and returns a reference into the newest recorded one. The tests finish with the
  // result, or copy what they need from it, before they draw again.
  const std::vector<ParticleBatch>& Draw() {
    world.Step(1.0f / 60.0f);
    return backend.frames.back().particles;
  }
  int rebuilds() { return render.particleSource().instanceRebuilds(); }
};

// Naming a shape is enough to turn a patch into plants; a default PlantLook builds no plant mesh.
engine::PlantLook Wheat() {
  engine::PlantLook look;
  look.shape = engine::PlantShape::Grain;
  return look;
}

TEST(ParticleRenderSource, EachActiveSystemIsOneBatchWithItsLook) {
  Field f;
  engine::ParticleSystem* wheat = f.Add("wheat", {1, 0, 2}, {{0, 0, 0}, {1, 0, 0}});
  wheat->renderer() = {ParticleMesh::Stalk, Vec4(0.9f, 0.8f, 0.1f, 1.0f), 0.4f, {}};
  engine::ParticleSystem* ghost = f.Add("ghost", {0, 0, 0}, {{0, 1, 0}});
  ghost->renderer() = {ParticleMesh::Sphere, Vec4(1, 1, 1, 0.5f), 0.2f, {}};
  // The next three systems must each give no batch, for a different reason: no pieces, a disabled
  // component, an inactive object. That leaves 2 batches out of 5 systems.
  f.Add("empty", {0, 0, 0}, {});
  f.Add("switched off", {0, 0, 0}, {{0, 0, 0}})->SetEnabled(false);
  f.Add("inactive", {0, 0, 0}, {{0, 0, 0}})->gameObject().SetActive(false);

  const auto& batches = f.Draw();
  ASSERT_EQ(batches.size(), 2u);
  // The checks by index rely on batches arriving in the order the systems were added, wheat and
  // then ghost.
  const ParticleBatch& b = batches[0];
  EXPECT_EQ(b.key, engine::ParticleRenderSource::KeyOf(*wheat));
  EXPECT_EQ(b.revision, wheat->contentVersion());
  EXPECT_EQ(*b.instances, Standing({{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(b.standing, 2u);
  EXPECT_EQ(b.model, glm::translate(engine::Mat4(1.0f), Vec3(1, 0, 2)));
  EXPECT_FLOAT_EQ(b.size, 0.4f);
  EXPECT_EQ(b.state.color, Vec4(0.9f, 0.8f, 0.1f, 1.0f));
  EXPECT_FALSE(b.state.blend);
  EXPECT_EQ(b.mesh, f.render.particleSource().MeshFor(ParticleMesh::Stalk));
  EXPECT_FALSE(b.plant) << "no plant look: the plain mesh";
  // The piece at (1, 0, 0) in a patch at (1, 0, 2) lies at (2, 0, 2) in the world, so a box left
  // in patch coordinates would miss it.
  EXPECT_TRUE(b.bounds.Contains({2, 0, 2}))
      << "the box holds the pieces where they are in the world";
  EXPECT_NE(batches[1].key, b.key);
  EXPECT_EQ(batches[1].mesh, f.render.particleSource().MeshFor(ParticleMesh::Sphere));
  EXPECT_TRUE(batches[1].state.blend) << "see-through pieces blend";
  // Alpha is 0.5 here and 1 for the wheat. A blended batch must also sort into the transparent
  // queues, so that it is drawn over opaque things already in place.
  EXPECT_GE(batches[1].state.queue, engine::Material::kFirstTransparentQueue);
}

TEST(ParticleRenderSource, MeshKindsAreDistinctSharedMeshes) {
  Field f;
  engine::ParticleRenderSource& source = f.render.particleSource();
  const ParticleMesh kinds[] = {ParticleMesh::Quad, ParticleMesh::Cube, ParticleMesh::Sphere,
                                ParticleMesh::Stalk};
  for (ParticleMesh a : kinds) {
    ASSERT_TRUE(source.MeshFor(a));
    EXPECT_FALSE(source.MeshFor(a)->indices().empty());
    EXPECT_EQ(source.MeshFor(a), source.MeshFor(a)) << "built once";
    for (ParticleMesh b : kinds) {
      if (a != b) {
        EXPECT_NE(source.MeshFor(a), source.MeshFor(b));
      }
    }
  }
}

TEST(ParticleRenderSource, PiecesAreCopiedAgainOnlyWhenTheyChange) {
  Field f;
  engine::ParticleSystem* patch = f.Add("patch", {0, 0, 0}, {{0, 0, 0}, {2, 0, 0}});
  uint64_t first = f.Draw().at(0).revision;
  f.Draw();
  f.Draw();
  // The counter runs on for the life of the source: three draws so far have cost one copy, and the
  // Emit below brings it to 2.
  EXPECT_EQ(f.rebuilds(), 1) << "unchanged pieces are not copied again";
  EXPECT_EQ(f.Draw().at(0).revision, first);

  patch->transform().SetPosition({5, 0, 0});  // moving the patch changes only its matrix
  EXPECT_EQ(f.Draw().at(0).model[3].x, 5.0f);
  EXPECT_EQ(f.rebuilds(), 1);

  patch->Emit({4, 0, 0});
  const ParticleBatch& grown = f.Draw().at(0);
  EXPECT_NE(grown.revision, first);
  EXPECT_EQ(grown.instances->size(), 3u);
  EXPECT_EQ(f.rebuilds(), 2);

  patch->Clear();
  EXPECT_TRUE(f.Draw().empty()) << "an empty field draws nothing";
  patch->Emit({7, 0, 0});
  // The cleared pieces must not come back with the new one, so the whole list is compared and not
  // just its size.
  EXPECT_EQ(*f.Draw().at(0).instances, Standing({{7, 0, 0}}));
}

TEST(ParticleRenderSource, ADestroyedSystemsKeyIsNotReused) {
  Field f;
  engine::ParticleSystem* old = f.Add("old", {0, 0, 0}, {{0, 0, 0}});
  uint64_t oldKey = f.Draw().at(0).key;
  f.world.Destroy(&old->gameObject());
  // Runs a frame before the one that is checked, so the test does not depend on whether Destroy
  // acts at once or at the end of a frame.
  f.Draw();
  EXPECT_TRUE(f.Draw().empty());
  // A new object may be allocated at the address the old one had, so a key made from the pointer
  // alone could repeat. Both systems have also had a single Emit, so their revisions may match
  // too.
  f.Add("new", {0, 0, 0}, {{1, 0, 0}});
  const ParticleBatch& b = f.Draw().at(0);
  EXPECT_NE(b.key, oldKey)
      << "the backend would keep the old pieces under the same key and revision";
  EXPECT_EQ(*b.instances, Standing({{1, 0, 0}}));
}

// A cutter box that takes the pieces under it in the next physics step.
void CutAt(Field& f, engine::ParticleSystem& patch, Vec3 at) {
  patch.collision().enabled = true;
  engine::GameObject* cutter = f.world.CreateObject("cutter");
  cutter->transform().SetPosition(at);
  // The pieces in these tests are 3 apart, so a box of size 0.5 centred on one cannot touch its
  // neighbours.
  cutter->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.5f));
  // Three frames make 0.05 s, enough for at least two physics steps of 0.02 s; a single frame of
  // 0.0167 s might hold none.
  for (int i = 0; i < 3; ++i) f.world.Step(1.0f / 60.0f);
  // Removed so that it cannot cut again in the frames that follow.
  f.world.Destroy(cutter);
}

TEST(ParticleRenderSource, APlantPatchKeepsItsCutPiecesAsStubbleStampedWhenCut) {
  Field f;
  engine::ParticleSystem* patch = f.Add("wheat", {0, 0, 0}, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}});
  patch->renderer().plant = Wheat();
  const ParticleBatch& standing = f.Draw().at(0);
  ASSERT_TRUE(standing.plant);
  EXPECT_FALSE(standing.mesh);
  EXPECT_EQ(standing.plant, f.render.particleSource().PlantFor(Wheat())) << "one mesh per look";
  EXPECT_EQ(standing.standing, 3u);

  CutAt(f, *patch, {3, 0, 0});
  double cutFrame = f.backend.frames.back().time;
  // particleCount covers the pieces still standing, so it falls to 2 while the batch below keeps 3
  // instances.
  ASSERT_EQ(patch->particleCount(), 2);
  const ParticleBatch& cut = f.Draw().at(0);
  ASSERT_EQ(cut.instances->size(), 3u) << "the cut piece stays, as stubble";
  EXPECT_EQ(cut.standing, 2u);
  const std::vector<Vec4>& pieces = *cut.instances;
  EXPECT_EQ(pieces[0].w, ParticleBatch::kStanding);
  EXPECT_EQ(pieces[2].w, ParticleBatch::kStanding);
  // The cut piece keeps its index between its neighbours, which is why later checks can go on
  // reading the stamp at index 1.
  EXPECT_EQ(Vec3(pieces[1]), Vec3(3, 0, 0));
  EXPECT_GE(pieces[1].w, 0.0f);
  // CutAt runs 3 frames and the cut is seen in one of them or in the next draw, hence the
  // tolerance of 3 frames.
  EXPECT_NEAR(pieces[1].w, cutFrame, 3.0 / 60.0) << "stamped with the frame it was seen cut in";
  float stamp = pieces[1].w;

  f.Draw();
  f.Draw();
  EXPECT_EQ(f.Draw().at(0).instances->at(1).w, stamp) << "later frames keep the stamp";
  CutAt(f, *patch, {0, 0, 0});
  CutAt(f, *patch, {6, 0, 0});
  ASSERT_EQ(patch->particleCount(), 0);
  const auto& bare = f.Draw();
  ASSERT_EQ(bare.size(), 1u) << "a patch cut down to its last piece still shows its stubble";
  EXPECT_EQ(bare[0].standing, 0u);
  // Cutting the neighbours rebuilds the instances, and the first cut must come through that with
  // its old time.
  EXPECT_EQ(bare[0].instances->at(1).w, stamp);
}

TEST(ParticleRenderSource, PiecesCutBeforeThePatchWasFirstDrawnShowAsStubbleAtOnce) {
  Field f;
  f.render.SetBackend(nullptr);  // nothing drawn while the piece is cut
  engine::ParticleSystem* patch = f.Add("wheat", {0, 0, 0}, {{0, 0, 0}, {3, 0, 0}});
  patch->renderer().plant = Wheat();
  CutAt(f, *patch, {3, 0, 0});
  // Lets 2 s pass after the cut. A piece stamped when it is first drawn would carry the current
  // time and fail the check against now - 1.
  for (int i = 0; i < 120; ++i) f.world.Step(1.0f / 60.0f);
  f.render.SetBackend(&f.backend);
  const ParticleBatch& b = f.Draw().at(0);
  float now = static_cast<float>(f.backend.frames.back().time);
  EXPECT_GE(b.instances->at(1).w, 0.0f);
  EXPECT_LT(b.instances->at(1).w, now - 1.0f) << "not animated as if cut this frame";
}

}  // namespace
