#include "engine/app/web/WebAudio.h"

#include <emscripten.h>

namespace {

// The EM_JS body is JavaScript, which the formatter would break. AL is the
// toolchain's OpenAL state, in the same scope as this code.
// clang-format off
EM_JS(void, harvester_unlock_audio, (), {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function contexts() {
    var list = [];
    if (typeof AL !== 'undefined' && AL.contexts)
      for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
    return list;
  }
  function resume() {
    var waiting = contexts().filter(function(c) { return c.state !== 'running'; });
    if (waiting.length === 0 && contexts().length > 0) {
      events.forEach(function(e) { document.removeEventListener(e, resume, true); });
      return;
    }
    if (typeof AL !== 'undefined' && AL.paused) return;
    waiting.forEach(function(c) { c.resume(); });
  }
  events.forEach(function(e) { document.addEventListener(e, resume, true); });
});
// clang-format on

}  // namespace

namespace engine {

void UnlockAudioOnFirstGesture() { harvester_unlock_audio(); }

}  // namespace engine
