#include "engine/core/ProcessMemory.h"

namespace engine {

// The page's heap is the browser's business; nothing to report.
std::optional<ProcessMemory> ReadProcessMemory() { return std::nullopt; }

}  // namespace engine
