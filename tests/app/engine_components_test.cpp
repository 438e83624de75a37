/*
 * Instantiates one template from the test data directory and checks that the layer, colliders,
 * body and particle system on the resulting objects carry the expected settings. Components are
 * registered, layers named and the resource root set before the template is read, since its
 * contents are resolved through them.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

TEST(EngineComponents, TemplatesBuildCollidersBodiesAndParticleSystemsWithNamedLayers) {
  engine::RegisterEngineComponents();
  engine::Layers::Reset();
  // The checks below compare with the indices returned here, so they do not depend on which
  // numbers the layers get.
  int crops = engine::Layers::Add("Crops");
  int cutter = engine::Layers::Add("Cutter");
  std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(HARVESTER_TEST_DATA_DIR);
  {
    // The inner block ends the World and its objects before the root and the layers are put back.
    engine::World world;
    engine::GameObject* patch = engine::ObjectTemplate::Instantiate(world, "templates/Patch");
    EXPECT_EQ(patch->layer(), crops);
    auto* ps = patch->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->maxParticles(), 500);
    EXPECT_EQ(ps->renderer().mesh, engine::ParticleMesh::Stalk);
    EXPECT_TRUE(ps->collision().enabled);
    // collidesWith is a bit mask while layer() is an index, so the cutter's index goes through
    // MaskOf first.
    EXPECT_EQ(ps->collision().collidesWith, engine::Layers::MaskOf(cutter));
    auto* edge = patch->transform().Find("Edge")->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(edge, nullptr);
    EXPECT_FLOAT_EQ(edge->size().x, 10.0f);
    auto* gate =
        patch->transform().Find("Gate")->gameObject().GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->isTrigger());
    auto* sack = patch->transform().Find("Sack")->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(sack, nullptr);
    EXPECT_FALSE(sack->useGravity());
    EXPECT_FLOAT_EQ(sack->mass(), 2.0f);
  }
  engine::Resources::SetRoot(previous);
  engine::Layers::Reset();
}
