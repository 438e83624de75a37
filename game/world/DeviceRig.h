// The device services of the game scene: the rating prompt and its screen,
// local notifications, haptics with the vibration switch, and the in-game
// loading panel; settings from config/device_services.json.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class GameManager;
class HapticsManager;
class LocalNotificationsManager;
class RatingManagementSystem;
class UIManager;

struct DeviceServicesRig {
  RatingManagementSystem* rating = nullptr;
  HapticsManager* haptics = nullptr;
  LocalNotificationsManager* notifications = nullptr;
};

inline constexpr const char* kDeviceServicesResource = "config/device_services";

// The managers, made before the game manager so that the rating system
// counts the first level start.
DeviceServicesRig CreateDeviceServices(engine::World& world);
// Once the harvester, cart and screens are built: hands every manager what
// it uses, and the cart, coins and upgrade screen the managers.
// Its screens go on the HUD's canvas.
void WireDeviceServices(engine::World& world, GameManager& gm, UIManager& hub,
                        const DeviceServicesRig& rig);

}  // namespace game
