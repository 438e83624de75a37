/*
 * Reads the process's current and peak resident set from the kernel's status text, giving a result
 * only when both values were found.
 */
#include "engine/core/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

// Linux reports both in /proc/self/status as "VmRSS:   1234 kB".
std::optional<ProcessMemory> ReadProcessMemory() {
  std::ifstream status("/proc/self/status");
  if (!status) return std::nullopt;
  ProcessMemory memory;
  bool resident = false;
  bool peak = false;
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string name;
    long kb = 0;
    // Lines whose second field is not a number fail this extraction and are skipped.
    if (!(fields >> name >> kb)) continue;
    if (name == "VmRSS:") {
      memory.residentKb = kb;
      resident = true;
    } else if (name == "VmHWM:") {
      memory.peakKb = kb;
      peak = true;
    }
  }
  if (!resident || !peak) return std::nullopt;
  return memory;
}

}  // namespace engine
