// The one line a component writes when the scene did not give it something
// it needs: its class, its object and what is missing. Callers keep a flag so
// that the line is written once, not every frame.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

inline void ReportMissingLink(const engine::Component& component, const char* className,
                              const std::string& what) {
  engine::Log::Warn(className, " on '", component.gameObject().name(), "': no ", what,
                    "; it does nothing");
}

// Writes the line the first time only; `reported` is the caller's flag.
inline void ReportMissingLinkOnce(bool& reported, const engine::Component& component,
                                  const char* className, const std::string& what) {
  if (reported) return;
  reported = true;
  ReportMissingLink(component, className, what);
}

}  // namespace game
