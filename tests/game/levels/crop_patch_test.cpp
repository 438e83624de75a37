// Crop patches: emission at start, the patch markers, the procedural patch
// maker and the vegetable templates.
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "game/harvester/CropProceduralGenerator.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/Pickable.h"
#include "game/harvester/VegetableManager.h"
#include "game/model/GameLayers.h"

namespace {

using engine::Vec3;
using game::GameEnums::CropType;
using game::GameEnums::VegetableType;
using nlohmann::json;

// Loads crop patches and vegetable objects from JSON written inline, steps the headless world and
// checks what their components hold afterwards. Loading only builds the objects; a patch emits its
// pieces in the first world step, so the tests look at particle counts on either side of that
// step. Bad fields must fail during loading and leave no object behind. The last tests cover the
// two components that code sets up directly: the procedural patch maker, and the vegetable manager
// with its static instance.
class CropPatchTest : public test::LevelsFixture {};

json PatchWithPoints(int count, int maxParticles) {
  json points = json::array();
  // Points go into one flat list, three numbers each, in rows of eight one unit apart: x is the
  // remainder and z the whole quotient of i by 8.
  for (int i = 0; i < count; ++i)
    for (float v : {static_cast<float>(i % 8), 0.0f, static_cast<float>(i / 8)})
      points.push_back(v);
  // The patch stands at x = 100 so that a piece reported in world space could not be mistaken for
  // one in local space. The cap is separate from the point count, which lets a test ask for more
  // pieces than the system holds.
  return {{"name", "Carrots_Crop"},
          {"tag", "PickableGrass"},
          {"position", {100, 0, 0}},
          {"components",
           {{{"type", "CropsIdentifier"}, {"cropType", "Carrots"}},
            {{"type", "Pickable"}, {"vegetableType", "Carrot"}},
            {{"type", "ParticleSystem"}, {"maxParticles", maxParticles}},
            {{"type", "ParticleSystemGenerator"}, {"offset", {0, 0.25, 0}}, {"points", points}}}}};
}

TEST_F(CropPatchTest, APatchWithFortyPointsShowsFortyPiecesWhenItStarts) {
  engine::GameObject* patch = Load(PatchWithPoints(40, 100));
  auto* system = patch->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(system->particleCount(), 0);  // nothing before the patch starts
  world.Step(1.0f / 60.0f);
  ASSERT_EQ(system->particleCount(), 40);
  std::vector<engine::Particle> pieces = system->GetParticles();
  EXPECT_EQ(pieces[0].position, Vec3(0, 0.25f, 0));  // local point + offset, not the world position
  // Point 39 has x = 39 % 8 = 7 and z = 39 / 8 = 4; the generator's offset adds the 0.25 in y.
  EXPECT_EQ(pieces[39].position, Vec3(7, 0.25f, 4));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(system->particleCount(), 40);  // emitted once, not every frame
}

TEST_F(CropPatchTest, PatchMarkersCarryTheCropAndTheVegetable) {
  engine::GameObject* patch = Load(PatchWithPoints(1, 1));
  EXPECT_EQ(patch->GetComponent<game::CropsIdentifier>()->GetCropType(), CropType::Carrots);
  auto* pickable = patch->GetComponent<game::Pickable>();
  EXPECT_EQ(pickable->GetVegetableType(), VegetableType::Carrot);
  EXPECT_FALSE(pickable->harvested);
}

TEST_F(CropPatchTest, PiecesThePatchCannotHoldAreReported) {
  // The capture opens before the patch loads, so a report made in loading or in the step is
  // caught.
  engine::ScopedLogCapture log;
  engine::GameObject* patch = Load(PatchWithPoints(40, 25));
  world.Step(1.0f / 60.0f);
  // Of 40 points only 25 fit under maxParticles; the emission stops at the cap instead of growing
  // the system.
  EXPECT_EQ(patch->GetComponent<engine::ParticleSystem>()->particleCount(), 25);
  EXPECT_TRUE(log.Contains("emitted 25 of 40 pieces")) << log.text();
}

TEST_F(CropPatchTest, TheGeneratorCanEmitIntoASystemElsewhereInTheTemplate) {
  // The generator sits on the parent, which has no particle system of its own, so the piece can
  // only arrive through the lookup of the child named by "system".
  json node = {
      {"name", "Patch"},
      {"children", {{{"name", "Pieces"}, {"components", {{{"type", "ParticleSystem"}}}}}}},
      {"components",
       {{{"type", "ParticleSystemGenerator"}, {"system", "Pieces"}, {"points", {1, 0, 2}}}}}};
  engine::GameObject* patch = Load(node);
  world.Step(1.0f / 60.0f);
  auto* pieces =
      patch->transform().Find("Pieces")->gameObject().GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(pieces->particleCount(), 1);
}

TEST_F(CropPatchTest, BadPatchFieldsAreNamed) {
  struct Case {
    const char* name;
    json component;
    const char* message;
  };
  // Each message is built from the file name that Load passes on ("inline"), the path of the field
  // inside the JSON, and the reason. The component index is 0 because each case loads a single
  // component.
  const Case cases[] = {
      {"points not in threes",
       {{"type", "ParticleSystemGenerator"}, {"points", {1, 2}}},
       "inline: components[0].points: needs three numbers per point, has 2"},
      {"point not a number",
       {{"type", "ParticleSystemGenerator"}, {"points", {1, "x", 2}}},
       "inline: components[0].points[1]: expected a number"},
      {"missing system",
       {{"type", "ParticleSystemGenerator"}, {"system", "Nowhere"}},
       "inline: components[0].system: no particle system at 'Nowhere'"},
      {"unknown crop",
       {{"type", "CropsIdentifier"}, {"cropType", "Kale"}},
       "inline: components[0].cropType: 'Kale' is not a CropType"},
      {"unknown vegetable",
       {{"type", "Pickable"}, {"vegetableType", "Kale"}},
       "inline: components[0].vegetableType: 'Kale' is not a VegetableType"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the load and compared after a step, so that an object destroyed on failure
    // has had a frame to leave the world.
    size_t before = world.objectCount();
    try {
      Load({{"name", "Patch"}, {"components", {c.component}}});
      // Reached only when the load did not throw. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ResourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.objectCount(), before);
  }
}

TEST_F(CropPatchTest, TheProceduralGeneratorMakesAPatchTheCutterCanCut) {
  // The layer has to exist before its mask means anything: the last check builds the expected mask
  // from this index.
  int player = engine::Layers::NameToLayer(game::layers::kPlayer);
  ASSERT_GE(player, 0);
  auto* generator =
      world.CreateObject("Maker")->AddComponent<game::CropProceduralGenerator>(CropType::SugarCane);
  // The patch is already there when AddComponent returns; no world step is needed first.
  engine::GameObject* patch = generator->createdPatch();
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->name(), "SugarCane_Crop");
  EXPECT_EQ(world.Find("SugarCane_Crop"), patch);
  EXPECT_EQ(patch->GetComponent<game::CropsIdentifier>()->type, CropType::SugarCane);
  const engine::ParticleCollisionModule& c =
      patch->GetComponent<engine::ParticleSystem>()->collision();
  EXPECT_TRUE(c.enabled);
  EXPECT_TRUE(c.sendCollisionMessages);
  EXPECT_FLOAT_EQ(c.radiusScale, 0.3f);
  // Equality, not a bit test: a patch that also collided with another layer would fail here.
  EXPECT_EQ(c.collidesWith, engine::Layers::MaskOf(player));
}

TEST_F(CropPatchTest, VegetableTemplatesExistOnlyForTheElevenKinds) {
  auto* manager = world.CreateObject("Vegetables")->AddComponent<game::VegetableManager>();
  EXPECT_EQ(game::VegetableManager::_instance, manager);
  // The casts rely on the eleven kinds being numbered 0 to 10 without gaps. A kind inserted among
  // them shifts the numbers, and the bounds here and below have to follow.
  for (int v = 0; v < 11; ++v)
    manager->SetTemplate(
        static_cast<VegetableType>(v),
        "Vegetables/" + std::string(game::GameEnums::Name(static_cast<VegetableType>(v))));
  for (int v = 0; v < 11; ++v) {
    const std::string* path = manager->GetVegetableObjectTemplate(static_cast<VegetableType>(v));
    // A kind without a template gives a null pointer, so this has to stop the test before the path
    // is dereferenced.
    ASSERT_NE(path, nullptr) << v;
    engine::GameObject* vegetable = engine::ObjectTemplate::Instantiate(world, *path);
    EXPECT_EQ(static_cast<int>(vegetable->GetComponent<game::Pickable>()->GetVegetableType()), v);
    EXPECT_EQ(vegetable->tag(), "Pickable");
  }
  // Values just outside both ends of the range and one far beyond it must give null, not an entry
  // read out of bounds.
  for (int outside : {-1, 11, 12, 1000})
    EXPECT_EQ(manager->GetVegetableObjectTemplate(static_cast<VegetableType>(outside)), nullptr)
        << outside;
  // The instance pointer is static and outlives this test's world, so it must be cleared along
  // with its manager. The check waits for a step after Destroy.
  world.Destroy(&manager->gameObject());
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(game::VegetableManager::_instance, nullptr);
}

TEST_F(CropPatchTest, VegetableManagerReadsItsTemplatesByVegetableName) {
  engine::GameObject* object =
      Load({{"name", "Vegetables"},
            {"components",
             {{{"type", "VegetableManager"}, {"templates", {{"Tomato", "Vegetables/Tomato"}}}}}}});
  auto* manager = object->GetComponent<game::VegetableManager>();
  EXPECT_EQ(*manager->GetVegetableObjectTemplate(VegetableType::Tomato), "Vegetables/Tomato");
  EXPECT_EQ(manager->GetVegetableObjectTemplate(VegetableType::Carrot), nullptr);  // none given
  // The key itself is parsed as a vegetable name, which is why "Kale" appears twice in the
  // message: once in the path and once as the rejected value.
  try {
    Load({{"name", "Vegetables"},
          {"components",
           {{{"type", "VegetableManager"}, {"templates", {{"Kale", "Vegetables/Kale"}}}}}}});
    ADD_FAILURE() << "loaded";
  } catch (const engine::ResourceError& e) {
    EXPECT_EQ(std::string(e.what()),
              "inline: components[0].templates.Kale: 'Kale' is not a VegetableType");
  }
}

}  // namespace
