// Cutting: what each kind of patch yields, the mastery value, real crop
// pieces reaching the cutter once each, and the speed while cutting.
#include <gtest/gtest.h>

#include <cmath>

#include "CutterFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"
#include "game/core/LevelData.h"
#include "game/harvester/CropParticleEffect.h"
#include "game/harvester/VegetableManager.h"

namespace {

using game::GameEnums::CropType;
using game::GameEnums::VegetableType;

class GrassCutterTest : public test::CutterFixture {
 protected:
  void SetUp() override {
    LaunchCutter();
    auto* vegetables =
        world.CreateObject("VegetableManager")->AddComponent<game::VegetableManager>();
    for (VegetableType v :
         {VegetableType::Carrot, VegetableType::RedLettuce, VegetableType::Tomato})
      vegetables->SetTemplate(v,
                              std::string("Vegetables/") + std::string(game::GameEnums::Name(v)));
  }

  // The cart is full, so vegetables drop into the field where they can be
  // counted.
  void FillCart() {
    Seconds(1.0f);  // past the cart's capacity reset at level start
    player->trunkCapacity = 10;
    player->trunkCapacityFilled = 10;
  }

  int DroppedVegetables() const {
    int n = 0;
    for (auto* p : world.FindObjectsOfType<game::Pickable>()) n += p->harvested ? 1 : 0;
    return n;
  }

  void SetFieldPieces(int total) { gm->GetCurrLevelData()->totalMeshInField = total; }

  // A patch of real pieces in a row along z from `z`, half a unit apart,
  // colliding with the cutter's layer as the shipped levels do; off to the
  // side of the level's own field.
  static constexpr float kLane = 40.0f;
  engine::ParticleSystem* Row(const std::string& tag, CropType crop, float z, int pieces) {
    engine::GameObject* patch = Patch(tag, crop);
    patch->transform().SetPosition({kLane, 0.0f, z});
    auto* ps = patch->AddComponent<engine::ParticleSystem>();
    ps->renderer().size = 0.36f;
    ps->collision().enabled = true;
    ps->collision().radiusScale = 0.3f;
    ps->collision().collidesWith = engine::Layers::MaskOf(game::kPlayerLayer);
    for (int i = 0; i < pieces; ++i) ps->Emit({0.0f, 0.0f, 0.5f * static_cast<float>(i)});
    return ps;
  }
  void DriveThrough(float fromZ, float toZ) {
    for (float z = fromZ; z <= toZ; z += 0.25f) PutCutterAt({kLane, 0.34f, z});
  }
};

struct YieldCase {
  const char* name;
  const char* tag;
  CropType crop;
  bool vegetable;
  VegetableType vegetableType;
  int pieces;
  int bundles;      // bundles left beside the harvester
  int hayCount;     // pieces toward hay bundles
  int flowerCount;  // pieces toward flower bundles
  int raised;       // cropHarvested raises
  int vegetables;   // vegetables dropped into the field (full cart)
  int counted;      // pieces counted for mastery
};
void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.name; }

class CutterYieldTest : public GrassCutterTest, public testing::WithParamInterface<YieldCase> {};

TEST_P(CutterYieldTest, EachPatchTagYieldsItsOwnHarvest) {
  const YieldCase& c = GetParam();
  FillCart();
  engine::GameObject* patch = Patch(c.tag, c.crop, c.vegetable ? &c.vegetableType : nullptr);
  CutPieces(*patch, c.pieces);
  EXPECT_EQ(LooseBundles(), c.bundles);
  EXPECT_EQ(cutter->pickedGrassCount, c.hayCount);
  EXPECT_EQ(cutter->pickedFlowerCount, c.flowerCount);
  EXPECT_EQ(static_cast<int>(harvestedCrops.size()), c.raised);
  EXPECT_EQ(DroppedVegetables(), c.vegetables);
  EXPECT_EQ(gm->meshCollided, c.counted);
  for (CropType t : harvestedCrops) EXPECT_EQ(t, c.crop);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, CutterYieldTest,
    testing::Values(YieldCase{"hay", "HayProducingGrass", CropType::Wheat, false,
                              VegetableType::Carrot, 10, 2, 10, 0, 10, 0, 10},
                    // A flower piece raises the harvest once more for the grinder.
                    YieldCase{"flowers", "FlowerGrass", CropType::RedTulips, false,
                              VegetableType::Carrot, 4, 2, 0, 4, 8, 0, 4},
                    YieldCase{"grass", "Grass", CropType::ColoredGrass, false,
                              VegetableType::Carrot, 3, 0, 0, 0, 3, 0, 3},
                    YieldCase{"carrots", "PickableGrass", CropType::Carrots, true,
                              VegetableType::Carrot, 3, 0, 0, 0, 3, 3, 3},
                    YieldCase{"tomatoes", "PickableGrass", CropType::Tomatoes, true,
                              VegetableType::Tomato, 2, 0, 0, 0, 2, 2, 2},
                    YieldCase{"lettuce_every_second", "PickableGrass", CropType::RedLettuce, true,
                              VegetableType::RedLettuce, 7, 0, 0, 0, 7, 3, 7},
                    YieldCase{"untagged", "Untagged", CropType::Wheat, false, VegetableType::Carrot,
                              4, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrassCutterTest, VegetablesAndFlowersDoNotShiftTheHayBundles) {
  FillCart();
  VegetableType carrot = VegetableType::Carrot;
  engine::GameObject* wheat = Patch("HayProducingGrass", CropType::Wheat);
  engine::GameObject* tulips = Patch("FlowerGrass", CropType::RedTulips);
  engine::GameObject* carrots = Patch("PickableGrass", CropType::Carrots, &carrot);
  CutPieces(*wheat, 4);
  CutPieces(*carrots, 3);
  CutPieces(*tulips, 1);
  CutPieces(*wheat, 1, /*byWorker=*/true);
  // The fifth wheat piece completes a hay bundle; the lone tulip makes none.
  auto bundles = world.FindObjectsOfType<game::HayBundle>();
  ASSERT_EQ(bundles.size(), 1u);
  EXPECT_EQ(bundles[0]->cropType, CropType::Wheat);
  EXPECT_EQ(cutter->pickedGrassCount, 5);
  EXPECT_EQ(cutter->pickedFlowerCount, 1);
  EXPECT_EQ(gm->meshCollided, 9);
}

TEST_F(GrassCutterTest, WorkerCutsCountWithoutEffectsOrSlowDown) {
  Seconds(1.0f);  // the cart's capacity is set at level start
  engine::GameObject* tulips = Patch("FlowerGrass", CropType::RedTulips);
  CutPieces(*tulips, 4, /*byWorker=*/true);
  // A worker's bundles go straight into the cart.
  EXPECT_EQ(player->GetPickAblesFromHarvester().size(), 2u);
  EXPECT_EQ(LooseBundles(), 0);
  EXPECT_EQ(gm->meshCollided, 4);
  EXPECT_EQ(cutter->pickedFlowerCount, 4);
  EXPECT_TRUE(harvestedCrops.empty());
  EXPECT_FALSE(cutter->isHarvesting);
  EXPECT_FALSE(steering->isCuttingGrass);
  EXPECT_FALSE(smoke->isPlaying());
  EXPECT_EQ(chips->emittedCount(), 0);
}

TEST_F(GrassCutterTest, VegetablesGoIntoTheCartUntilItIsFull) {
  Seconds(1.0f);
  player->trunkCapacity = 4;  // a carrot takes 2 units
  VegetableType carrot = VegetableType::Carrot;
  CutPieces(*Patch("PickableGrass", CropType::Carrots, &carrot), 3);
  EXPECT_EQ(player->GetPickAblesFromHarvester().size(), 2u);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 4);
  // The third drops into the field beside the cut.
  int loose = 0;
  for (auto* p : world.FindObjectsOfType<game::Pickable>())
    loose += p->harvested && p->transform().parent() != &player->transform() ? 1 : 0;
  EXPECT_EQ(loose, 1);
  EXPECT_EQ(gm->pickablesInField, 1);
}

TEST_F(GrassCutterTest, LevelStartResetsTheCounters) {
  VegetableType lettuce = VegetableType::RedLettuce;
  CutPieces(*Patch("HayProducingGrass", CropType::Wheat), 3);
  CutPieces(*Patch("PickableGrass", CropType::RedLettuce, &lettuce), 1);
  gm->OnLevelStarted.Raise();
  EXPECT_EQ(cutter->pickedGrassCount, 0);
  EXPECT_EQ(cutter->pickedLettuceCount, 0);
  EXPECT_EQ(gm->meshCollided, 0);
  EXPECT_EQ(cutter->currCropType, CropType::None);
}

// The bar fills at ceil(0.93 x pieces), worker cuts included, for every
// field size from one piece to a large field.
TEST_F(GrassCutterTest, MasteryIsFullAtNinetyThreePercentOfTheField) {
  engine::GameObject* wheat = Patch("Grass", CropType::Wheat);
  for (int total : {1, 2, 7, 10, 99, 100, 101, 432, 1520, 4999}) {
    SCOPED_TRACE(total);
    SetFieldPieces(total);
    gm->meshCollided = 0;
    int full = static_cast<int>(std::ceil(0.93 * total));
    for (int i = 1; i <= full; ++i) {
      mastery.clear();
      CutPieces(*wheat, 1, /*byWorker=*/i % 2 == 0);
      ASSERT_EQ(mastery.size(), 1u);
      if (i < full) {
        ASSERT_LT(mastery.back(), 1.0f) << "at piece " << i;
      }
    }
    EXPECT_GE(mastery.back(), 1.0f);
  }
}

TEST_F(GrassCutterTest, AFieldOfNoPiecesIsFullRatherThanInfinite) {
  SetFieldPieces(0);
  CutPieces(*Patch("Grass", CropType::Wheat), 2);
  ASSERT_EQ(mastery.size(), 2u);
  for (float v : mastery) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(v, 1.0f);
  }
}

TEST_F(GrassCutterTest, CutsPlayTheSmokeAndTheCropsOwnEffect) {
  auto* wheatChips = world.CreateObject("WheatChips")->AddComponent<game::EffectEmitter>();
  wheatChips->burst = 2;
  cutter->cuttingParticles.push_back({CropType::Wheat, wheatChips});
  CutPieces(*Patch("HayProducingGrass", CropType::Wheat), 1);
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_EQ(wheatChips->emittedCount(), 2);
  EXPECT_EQ(chips->emittedCount(), 0);
  CutPieces(*Patch("HayProducingGrass", CropType::Sunflower), 1);
  EXPECT_EQ(chips->emittedCount(), 3);  // no entry: the default effect
  // The smoke stops with the speed reset.
  Seconds(1.0f);
  EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(GrassCutterTest, ColouredGrassTakesThePatchColourForItsEffect) {
  auto* grassChips = world.CreateObject("GrassChips")->AddComponent<game::EffectEmitter>();
  grassChips->material = std::make_shared<engine::Material>("Chips");
  cutter->cuttingParticles.push_back({CropType::ColoredGrass, grassChips});
  engine::GameObject* patch = Patch("Grass", CropType::ColoredGrass);
  auto* ps = patch->AddComponent<engine::ParticleSystem>();
  ps->renderer().color = engine::Vec4(0.2f, 0.4f, 0.9f, 1.0f);
  CutPieces(*patch, 1);
  EXPECT_EQ(grassChips->color(), ps->renderer().color);
}

// Real pieces: a row of wheat the cutter drives through, and then stands on.
TEST_F(GrassCutterTest, EveryCropPieceReachesTheCutterOnce) {
  constexpr int kPieces = 12;
  engine::ParticleSystem* ps = Row("HayProducingGrass", CropType::Wheat, 10.0f, kPieces);
  int visuals = 0;
  receiver->visualSamples.push_back(
      {CropType::Wheat, [&visuals](engine::World& w, engine::Transform* parent) {
         ++visuals;
         return w.CreateObject("CutPiece", parent);
       }});
  DriveThrough(8.0f, 17.0f);
  Seconds(1.0f);  // standing on the cut row
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(receiver->collidedCount, kPieces);
  EXPECT_EQ(gm->meshCollided, kPieces);
  EXPECT_EQ(cutter->pickedGrassCount, kPieces);
  EXPECT_EQ(visuals, kPieces);
  // The visuals flip over and are gone a quarter second later.
  EXPECT_EQ(world.Find("CutPiece"), nullptr);
}

TEST_F(GrassCutterTest, ACropWithoutAVisualReusesTheLastOneShown) {
  int bursts = 0;
  receiver->visualSamples.push_back(
      {CropType::Sunflower, [&bursts](engine::World& w, engine::Transform* p) {
         ++bursts;
         engine::GameObject* go = w.CreateObject("SunflowerBurst", p);
         go->AddComponent<game::CropParticleEffect>();
         return go;
       }});
  receiver->visualParent = cutterObject;
  // Cotton first: nothing remembered yet, so no visual.
  Row("HayProducingGrass", CropType::Cotton, 10.0f, 2);
  Row("HayProducingGrass", CropType::Sunflower, 14.0f, 2);
  Row("HayProducingGrass", CropType::Cotton, 18.0f, 3);
  DriveThrough(8.0f, 13.0f);
  EXPECT_EQ(bursts, 0);
  DriveThrough(13.0f, 21.0f);
  EXPECT_EQ(bursts, 5);
  EXPECT_EQ(receiver->collidedCount, 7);
  // Bursts play out where they were cut, off the moving cutter, for 2 s.
  engine::GameObject* burst = world.Find("SunflowerBurst");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().parent(), nullptr);
  Seconds(2.1f);
  EXPECT_EQ(world.Find("SunflowerBurst"), nullptr);
}

}  // namespace
