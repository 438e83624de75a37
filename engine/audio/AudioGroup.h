// The volume groups a sound plays in: the settings turn each up, down or off.
#pragma once

namespace engine {

enum class AudioGroup { Music, Effects };

inline constexpr int kAudioGroupCount = 2;

}  // namespace engine
