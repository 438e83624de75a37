// Browsers start a page's audio suspended until the player touches it. The
// toolchain's OpenAL resumes it on the first touchstart, which mobile
// browsers do not count as a gesture that may start sound; this resumes
// every OpenAL context on each gesture that does count (a touch's end, a
// click, a key) until they run, unless the game has paused its audio.
#pragma once

namespace engine {

void UnlockAudioOnFirstGesture();

}  // namespace engine
