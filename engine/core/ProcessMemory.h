// How much memory this process holds, for soak runs that watch it level off.
#pragma once

#include <optional>

namespace engine {

struct ProcessMemory {
  long residentKb = 0;  // resident set now
  long peakKb = 0;      // the highest resident set so far
};

// None where the platform does not say (the browser).
std::optional<ProcessMemory> ReadProcessMemory();

}  // namespace engine
