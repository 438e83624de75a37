// The user-interface layer number (see UiLayer.h).
#include "game/util/UiLayer.h"

namespace game {

namespace {
// Kept clear of 0, the default layer every new object starts on, so that
// scene objects never count as UI by accident.
constexpr int kUiLayer = 5;
}  // namespace

int UiLayer() { return kUiLayer; }

}  // namespace game
