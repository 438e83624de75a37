// The keys the game reads, whatever the platform calls them: the window and
// the page map their own key codes onto these.
#pragma once

namespace engine {

enum class Key { W, A, S, D, Up, Down, Left, Right, Escape };

inline constexpr int kKeyCount = 9;

}  // namespace engine
