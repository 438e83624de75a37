// The cutter's trigger: station openings and their cancellation, locked
// shops, zone entries with their camera zooms, gems, and the steering speed
// around cuts and stations.
#include <gtest/gtest.h>

#include "game/skins/HarvesterModificationManager.h"

#include <string>
#include <vector>

#include "CutterFixture.h"
#include "SteeringFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/harvester/FollowCamera.h"
#include "game/model/SavedKeys.h"
#include "game/skins/HarvesterModificationManager.h"

namespace {

using engine::Vec3;
using game::GameEnums::CropType;
using Zoom = game::FollowCamera::ZoomState;

// Stations and zones stand far off the level's field, one lane each.
const Vec3 kStation{-40.0f, 0.34f, 0.0f};

// Each test puts a tagged trigger volume at kStation, moves the cutter into it and reads the flags
// that the entry sets on the cutter, the steering and the game manager. Time matters as much as
// position: a station entered while a finger steers opens only after a delay, which a cut or an
// exit cancels, and steering regains its speed a set time after the last cut. So a finger must be
// down before the cutter is placed, and the waits are chosen to fall on either side of those
// limits. The last test needs no cutter and uses the steering fixture alone.
class CutterContactsTest : public test::CutterFixture {
 protected:
  void SetUp() override {
    LaunchCutter();
    wheat = Patch("HayProducingGrass", CropType::Wheat);
  }

  bool UpgradeOpen() const { return cutter->isHarvesterInUpgrade; }
  // Needs the patch made in SetUp. Tests use it to put the cutter into its cutting state or to
  // break off a pending opening.
  void CutOne() { CutPieces(*wheat, 1); }

  engine::GameObject* wheat = nullptr;
};

// `openAtOnce` is what is expected right after entry and still before the half second is up; past
// it, every row expects the station to be open.
struct OpeningCase {
  const char* name;
  bool holding;
  bool nearMarker;
  bool openAtOnce;
  bool tapFirst = false;  // a tap elsewhere just before the stick finger
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class StationOpeningTest : public CutterContactsTest,
                           public testing::WithParamInterface<OpeningCase> {};

TEST_P(StationOpeningTest, OpensAfterHalfASecondOfSteeringOrAtOnce) {
  const OpeningCase& c = GetParam();
  Volume("UpgradeStation", kStation);
  if (c.nearMarker) {
    engine::GameObject* marker = world.CreateObject("ShopCube");
    // Half a unit from the station's centre, near enough that the station opens at once even while
    // a finger steers.
    marker->transform().SetPosition(kStation + Vec3(0.0f, 0.0f, 0.5f));
    cutter->shopCube = marker;
  }
  if (c.tapFirst) {
    // A separate finger goes down and up before the steering one. Its lift must not be taken for
    // the steering finger's, or the station would open at once.
    input().BeginTouch(5, 100.0f, 900.0f);
    input().EndTouch(5, 100.0f, 900.0f);
    Frame();
  }
  // The finger has to be down before the cutter arrives, because an entry without one opens the
  // station immediately.
  if (c.holding) Hold();
  PutCutterAt(kStation);
  EXPECT_EQ(UpgradeOpen(), c.openAtOnce);
  // The checks fall at 0.35 s and 0.6 s, on either side of the half second.
  Seconds(0.35f);
  EXPECT_EQ(UpgradeOpen(), c.openAtOnce);
  Seconds(0.25f);
  EXPECT_TRUE(UpgradeOpen());
  // An open station takes control away: steering is disabled and harvesting has ended.
  EXPECT_FALSE(steering->enabled());
  EXPECT_FALSE(cutter->isHarvesting);
}

// Only the first and the last row wait, and the last must act just like the first in spite of its
// tap.
INSTANTIATE_TEST_SUITE_P(Ways, StationOpeningTest,
                         testing::Values(OpeningCase{"steering", true, false, false},
                                         OpeningCase{"finger_lifted", false, false, true},
                                         OpeningCase{"steering_at_the_marker", true, true, true},
                                         OpeningCase{"steering_after_a_tap", true, false, false,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutterContactsTest, ACutOrLeavingCancelsAPendingOpening) {
  Volume("UpgradeStation", kStation);
  Hold();
  PutCutterAt(kStation);
  // Still within the half second, so the opening is pending when the cut comes. The full second
  // afterwards would be ample for it to fire.
  Seconds(0.2f);
  CutOne();
  Seconds(1.0f);
  EXPECT_FALSE(UpgradeOpen());

  // Leaves and enters again to start a fresh opening, which this time is broken off by driving
  // away.
  DriveAway();
  PutCutterAt(kStation);
  Seconds(0.2f);
  DriveAway();
  Seconds(1.0f);
  EXPECT_FALSE(UpgradeOpen());
  EXPECT_TRUE(steering->enabled());
}

TEST_F(CutterContactsTest, TheUpgradeStationIgnoresTheHarvesterWhileTheNextLevelLoads) {
  Volume("UpgradeStation", kStation);
  gm->isLoadingNextLevel = true;
  // No finger is held, so without the loading flag the station would open right here.
  PutCutterAt(kStation);
  Seconds(1.0f);
  EXPECT_FALSE(UpgradeOpen());
  EXPECT_TRUE(steering->enabled());
}

TEST_F(CutterContactsTest, EnteringAStationEndsTheCuttingStateAtOnce) {
  Volume("UpgradeStation", kStation);
  Hold();
  Frame();
  CutOne();
  // Set by hand to stand for the crop's slow-down, so that the return to kSpeed can be measured.
  steering->SetMovingSpeed(3.0f);  // slowed by the crop
  ASSERT_TRUE(steering->isCuttingGrass);
  PutCutterAt(kStation);
  // Checked with no wait in between: the entry itself ends the cutting state, instead of the 0.7 s
  // that must otherwise pass after a cut.
  EXPECT_FALSE(steering->isCuttingGrass);
  EXPECT_FALSE(smoke->isPlaying());
  // Full speed is back after 0.35 s, sooner than the glide after a cut would even begin.
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), kSpeed);
}

TEST_F(CutterContactsTest, SteeringStaysSlowWhileCuttingAndRecoversAfterTheLastCut) {
  Hold();
  Frame();
  CutOne();
  steering->SetMovingSpeed(3.0f);
  // Four rounds of 0.3 s make 1.2 s, longer than the 0.7 s limit, so the state survives only if
  // each cut restarts the count.
  for (int i = 0; i < 4; ++i) {
    Seconds(0.3f);
    CutOne();
    EXPECT_TRUE(steering->isCuttingGrass);
  }
  // At 0.6 s after the last cut the limit is not reached yet, and the speed must not have begun to
  // rise.
  Seconds(0.6f);
  EXPECT_TRUE(steering->isCuttingGrass);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 3.0f);
  Seconds(0.15f);  // 0.7 s after the last cut the glide back begins
  EXPECT_FALSE(steering->isCuttingGrass);
  EXPECT_LT(steering->GetMovingSpeed(), kSpeed);
  // By 1.1 s after the last cut the glide is over and the speed is exactly the default.
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), kSpeed);
}

// `inside` points to the cutter's flag for the shop in question, so one test body reads the right
// one for either shop. `title` is the text on the notice, which can differ from the trigger's tag.
struct LockCase {
  const char* name;
  const char* tag;
  const char* title;
  bool unlocked;
  bool game::GrassCutter::*inside;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockedShopContactTest : public CutterContactsTest,
                              public testing::WithParamInterface<LockCase> {};

TEST_P(LockedShopContactTest, ALockedShopShowsItsNoticeAndAnOpenOneOpens) {
  const LockCase& c = GetParam();
  auto* shop = world.CreateObject("HarvesterModificationManager")
                   ->AddComponent<game::HarvesterModificationManager>();
  Frame();
  // Set after the component's first frame, so its start-up cannot overwrite the value.
  shop->isShopUnlocked = c.unlocked;
  // The open rows set both the shop's flag and the saved unlock, so the same body works for either
  // shop.
  if (c.unlocked) Saved(std::string(game::keys::kUnlockWorker.name), 1);
  Volume(c.tag, kStation);
  engine::GameObject* panel = gm->lockedZoneUiPanel.get();
  PutCutterAt(kStation);
  Frame();
  // Exactly one of the two happens: the notice appears or the cutter counts as inside.
  EXPECT_EQ(panel->activeSelf(), !c.unlocked);
  EXPECT_EQ(cutter->*c.inside, c.unlocked);
  if (!c.unlocked) {
    EXPECT_EQ(lockedPanel->displayText->text(), c.title);
  }
  // Leaving must undo both outcomes, whichever one the entry had.
  DriveAway();
  Seconds(0.5f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(cutter->*c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Shops, LockedShopContactTest,
    testing::Values(
        LockCase{"skin_shop_locked", "Shop", "Shop", false, &game::GrassCutter::isHarvesterInShop},
        LockCase{"skin_shop_open", "Shop", "Shop", true, &game::GrassCutter::isHarvesterInShop},
        LockCase{"worker_shop_locked", "WorkerShop", "Worker Shop", false,
                 &game::GrassCutter::isHarvesterInWorkerShop},
        LockCase{"worker_shop_open", "WorkerShop", "Worker Shop", true,
                 &game::GrassCutter::isHarvesterInWorkerShop}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutterContactsTest, ZoneEntriesMoveTheHarvesterBetweenZonesAndZoom) {
  auto* follow = world.CreateObject("Camera")->AddComponent<game::FollowCamera>();
  // The manager reaches the camera only through these hooks, so the zoom states below show that
  // each entry called the right one. The lambdas hold a raw pointer to the component.
  gm->hooks.camera.zoomIn = [follow] { follow->ZoomIn(); };
  gm->hooks.camera.zoomOut = [follow] { follow->ZoomOut(); };
  gm->hooks.camera.factoriesZoomOut = [follow] { follow->FactoriesZoomOut(); };
  int cleared = 0;
  std::vector<bool> arrows;
  gm->clearItemsAtStore.Subscribe([&] { ++cleared; });
  ui().toggleArrow.Subscribe([&](bool on) { arrows.push_back(on); });
  Volume("PlatformEntry", kStation);
  Volume("LevelEntry", kStation + Vec3(0.0f, 0.0f, 10.0f));
  Volume("FactoriesEntry", kStation + Vec3(0.0f, 0.0f, 20.0f));

  // Puts the cutter into harvesting first; otherwise the check that the platform ends it would
  // prove nothing.
  CutOne();
  PutCutterAt(kStation);
  EXPECT_TRUE(gm->harvesterOnPlatform);
  EXPECT_EQ(follow->zoomState, Zoom::ZoomedOut);
  EXPECT_FALSE(cutter->isHarvesting);

  PutCutterAt(kStation + Vec3(0.0f, 0.0f, 10.0f));
  EXPECT_FALSE(gm->harvesterOnPlatform);
  EXPECT_EQ(follow->zoomState, Zoom::ZoomedIn);
  // Counted over both entries so far: going onto the platform clears nothing, and going back to
  // the field clears once.
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(arrows, std::vector<bool>{false});
  EXPECT_EQ(Stored(game::keys::kFirstTimeFieldEnter), 1);

  PutCutterAt(kStation + Vec3(0.0f, 0.0f, 20.0f));
  EXPECT_TRUE(gm->harvesterInFactoryArea);
  EXPECT_EQ(follow->zoomState, Zoom::UltraZoomedOut);
}

TEST_F(CutterContactsTest, SecondarySellingOpensItsPanelAndSellsOnRequest) {
  engine::GameObject* point = Volume("SecondarySelling", kStation);
  std::vector<bool> arrows;
  ui().toggleArrow.Subscribe([&](bool on) { arrows.push_back(on); });
  PutCutterAt(kStation);
  EXPECT_TRUE(cutter->isHarvesterInSecondaySelling);
  EXPECT_EQ(cutter->curentSecondaryStore.get(), point);
  gm->triggerSecondarySelling.Raise();
  // The list has been recording since before the entry, so a single `false` shows that entering
  // leaves the arrow alone and the sale request hides it.
  EXPECT_EQ(arrows, std::vector<bool>{false});
  DriveAway();
  EXPECT_FALSE(cutter->isHarvesterInSecondaySelling);
}

TEST_F(CutterContactsTest, AGemIsTakenFromTheFieldAndFliesFromTheScreen) {
  std::vector<std::string> lines;
  // The sink writes to `lines` by reference, so it has to be removed before the test returns.
  int sink = engine::Log::AddSink(
      [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  cutter->gemSpawnSystem = gems;
  engine::GameObject* holder = world.CreateObject("Gems");
  engine::GameObject* gem = Volume("Gem", kStation, {0.5f, 0.5f, 0.5f});
  gem->transform().SetParent(&holder->transform());
  PutCutterAt(kStation);
  Frame();
  engine::Log::RemoveSink(sink);
  // The field gem is gone from the world at once, while its award is still held back and marked as
  // coming from the field.
  EXPECT_EQ(world.Find("Gem"), nullptr);
  EXPECT_EQ(gems->AwardWaiting(), 1) << "one field gem waits for its popup";
  EXPECT_TRUE(gems->awardFromField);
  // Searches the whole log, so other lines before or after this one do no harm.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Gems Detection Collision"), lines.end());
}

// A truck speed bought before the harvester has ever cut counts at once.
TEST(CutterSteeringTest, TruckSpeedBoughtBeforeAnyCutSpeedsTheNextDrive) {
  test::SteeringFixture s;
  // Written straight to the saved values before the first push, so the drive has to pick it up
  // without a cut to trigger it.
  game::Saved<float>(s.world.store(), game::keys::kTruckSpeed).Set(10.0f);
  s.Push({0.0f, 1.0f});
  EXPECT_NEAR(s.velocity().z, 9.0f, 1e-3f);
}

}  // namespace
