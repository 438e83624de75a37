// The harvester's look: a body with its cabin, the cart bed at the back
// where harvested items stack, the cutter head at the front (header, reel,
// rings and blades) and four wheels. Every part that an upgrade scales or
// swaps is its own named child, so the upgrade parts and the cart find them
// by name. The model is only looks: the body's collider stays as the rig
// builds it.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

namespace harvester_parts {
// Direct children of the harvester, so their local positions are in the
// harvester's own space (the cart stacks items relative to HayStorePos).
inline constexpr const char* kBody = "Body";
inline constexpr const char* kStorage = "Storage";
inline constexpr const char* kHayStorePos = "HayStorePos";
inline constexpr const char* kHaySpawnPos = "HaySpawnPos";
inline constexpr const char* kCutterHead = "CutterHead";
inline constexpr const char* kWheels = "Wheels";
// Under CutterHead: the width part, which holds the header and the reel.
inline constexpr const char* kWheelWidth = "WheelWidth";
inline constexpr const char* kCenterMount = "CenterMount";
inline constexpr const char* kLeftMount = "LeftMount";
inline constexpr const char* kRightMount = "RightMount";
inline constexpr const char* kLeftDisk = "LeftDisk";
inline constexpr const char* kRightDisk = "RightDisk";
// Under WheelWidth: what turns.
inline constexpr const char* kReel = "Reel";
inline constexpr const char* kCenterRod = "CenterRod";
inline constexpr const char* kRingGroup = "Rings";    // Ring_0 .. Ring_12
inline constexpr const char* kBladeGroup = "Blades";  // BladeLevel_0 .. BladeLevel_10
// Under Wheels: WheelLevel_0 .. WheelLevel_10, each with four wheels.
inline constexpr const char* kWheelNames[] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel",
                                              "RearRightWheel"};

// Upgrade lines run from level 0 to 10; the widest cutter shows 13 rings.
inline constexpr int kLevels = 11;
inline constexpr int kRingCount = 13;
// What a harvester without upgrades shows: rings 0..2, blades and wheels of
// level 0.
inline constexpr int kRingsAtLevelZero = 3;
}  // namespace harvester_parts

struct HarvesterModel {
  engine::GameObject* body = nullptr;
  engine::GameObject* storage = nullptr;
  engine::GameObject* hayStorePos = nullptr;
  engine::GameObject* haySpawnPos = nullptr;
  engine::GameObject* cutterHead = nullptr;
  engine::GameObject* wheelWidth = nullptr;
  engine::GameObject* reel = nullptr;
  engine::GameObject* centerRod = nullptr;
  engine::GameObject* centerMount = nullptr;
  engine::GameObject* leftMount = nullptr;
  engine::GameObject* rightMount = nullptr;
  engine::GameObject* leftDisk = nullptr;
  engine::GameObject* rightDisk = nullptr;
  std::vector<engine::GameObject*> rings;        // kRingCount
  std::vector<engine::GameObject*> bladeLevels;  // kLevels
  std::vector<engine::GameObject*> wheelLevels;  // kLevels
  // How many times its width the cutter reaches at its widest ring level.
  float widestCutterScale = 1.0f;
};

// `harvester` is the "harvester" entry of config/world.json: its "color" and
// its "model". Throws engine::ResourceError naming the field when one is
// missing or malformed.
HarvesterModel BuildHarvesterModel(engine::World& world, engine::GameObject& root,
                                   const engine::JsonField& harvester);

}  // namespace game
