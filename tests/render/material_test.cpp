/*
 * Checks that a material's blend settings change together and that its properties, keywords and
 * tags read back as set, then how mesh renderers share materials. Renderers given the same
 * material see each other's changes until one asks for its own copy, which from then on is
 * separate. A sub-mesh finds its material by index in the renderer's list.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

using engine::BlendFactor;
using engine::BlendMode;
using engine::Material;

// The mode decides the queue, blend factors, depth writing, keyword and render type tag. One left
// behind from the previous mode would draw the material in the wrong order or with the wrong
// blending, so each is compared after every switch.
TEST(Material, BlendModeSwitchKeepsEverySettingInStep) {
  struct Expect {
    BlendMode mode;
    int queue;
    BlendFactor src, dst;
    bool zWrite, keyword, transparent;
    const char* renderType;
  };
  const Expect opaque{BlendMode::Opaque,
                      Material::kGeometryQueue,
                      BlendFactor::One,
                      BlendFactor::Zero,
                      true,
                      false,
                      false,
                      "Opaque"};
  const Expect blended{BlendMode::AlphaBlend,
                       Material::kTransparentQueue,
                       BlendFactor::SrcAlpha,
                       BlendFactor::OneMinusSrcAlpha,
                       false,
                       true,
                       true,
                       "Transparent"};
  Material m("Crop", {1, 0, 0, 1});
  // Opaque -> blended -> opaque -> blended: every switch must undo the last one.
  for (const Expect& e : {opaque, blended, opaque, blended}) {
    m.SetBlendMode(e.mode);
    EXPECT_EQ(m.blendMode(), e.mode);
    EXPECT_EQ(m.renderQueue(), e.queue);
    EXPECT_EQ(m.srcBlend(), e.src);
    EXPECT_EQ(m.dstBlend(), e.dst);
    EXPECT_EQ(m.zWrite(), e.zWrite);
    EXPECT_EQ(m.blends(), e.transparent);
    EXPECT_EQ(m.drawnAsTransparent(), e.transparent);
    EXPECT_EQ(m.IsKeywordEnabled(Material::kAlphaBlendKeyword), e.keyword);
    EXPECT_EQ(m.GetTag("RenderType"), e.renderType);
    // The mode can also be read as a plain float property, which must follow the switch.
    EXPECT_EQ(m.GetFloat("mode"), static_cast<float>(e.mode));
  }
}

TEST(Material, PropertiesKeywordsAndTags) {
  Material m;
  // Reading a property that was never set gives the caller's fallback value.
  EXPECT_FALSE(m.HasProperty("glossiness"));
  EXPECT_EQ(m.GetFloat("glossiness", 0.25f), 0.25f);
  m.SetFloat("glossiness", 0.75f);
  EXPECT_EQ(m.GetFloat("glossiness"), 0.75f);
  m.EnableKeyword("WIND");
  EXPECT_TRUE(m.IsKeywordEnabled("WIND"));
  m.DisableKeyword("WIND");
  EXPECT_FALSE(m.IsKeywordEnabled("WIND"));
  EXPECT_EQ(m.GetTag("Queue", "none"), "none");
  m.SetOverrideTag("Queue", "Overlay");
  EXPECT_EQ(m.GetTag("Queue"), "Overlay");
  // A hand-set factor wins until the mode is switched again.
  m.SetFloat("dstBlend", static_cast<float>(BlendFactor::One));
  // A destination factor of One adds to what is already drawn, so the material blends though no
  // mode was switched. Setting the mode to Opaque then writes the factor back to Zero.
  EXPECT_TRUE(m.blends());
  m.SetBlendMode(BlendMode::Opaque);
  EXPECT_FALSE(m.blends());
  m.SetAlpha(3.0f);
  // Alpha is clamped, so 3 becomes 1.
  EXPECT_EQ(m.color().w, 1.0f);
}

TEST(MeshRenderer, OwnMaterialCopiesLeaveTheSharedOneAlone) {
  engine::World world;
  auto shared = std::make_shared<Material>("Wheat", engine::Vec4(1, 1, 0, 1));
  auto* a = world.CreateObject("a")->AddComponent<engine::MeshRenderer>(engine::MakeBox(), shared);
  auto* b = world.CreateObject("b")->AddComponent<engine::MeshRenderer>(engine::MakeBox(), shared);

  // The first call makes the copy and later calls return the same one. The other renderer keeps
  // pointing at the shared material.
  engine::Material& own = a->material();
  own.SetBlendMode(BlendMode::AlphaBlend);
  EXPECT_EQ(own.name(), "Wheat (Instance)");
  EXPECT_EQ(&a->material(), &own) << "the copy is made once";
  EXPECT_EQ(shared->blendMode(), BlendMode::Opaque);
  EXPECT_EQ(b->sharedMaterial(), shared.get());

  // Changed after the copy was made: b turns blue through the shared material, while a keeps the
  // yellow it was copied with.
  shared->SetColor({0, 0, 1, 1});
  EXPECT_EQ(b->materialFor(0)->color(), engine::Vec4(0, 0, 1, 1));
  EXPECT_EQ(a->materialFor(0)->color(), engine::Vec4(1, 1, 0, 1));
}

// With two materials, index 5 gives the last one, m1. An empty list has no last entry and gives
// null.
TEST(MeshRenderer, SubMeshesPastTheListUseTheLastMaterial) {
  engine::World world;
  auto* r = world.CreateObject("r")->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->materialFor(0), nullptr);
  auto m0 = std::make_shared<Material>("m0"), m1 = std::make_shared<Material>("m1");
  r->SetSharedMaterials({m0, m1});
  EXPECT_EQ(r->materialFor(0), m0.get());
  EXPECT_EQ(r->materialFor(1), m1.get());
  EXPECT_EQ(r->materialFor(5), m1.get());
}

}  // namespace
