// Moments kept in the store as text: the decimal form of a signed 64-bit value
// whose low 62 bits are ticks since 0001-01-01 and whose top two bits give the kind.
// Bit 63 marks a local-time moment (its ticks are still UTC), bit 62 a UTC
// moment, neither an unspecified one whose ticks are a local wall-clock reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"

namespace engine {

inline constexpr uint64_t kLocalMomentBit = uint64_t{1} << 63;
inline constexpr uint64_t kUtcMomentBit = uint64_t{1} << 62;
inline constexpr uint64_t kMomentTicksMask = kUtcMomentBit - 1;

// The text the game writes for a moment; ticks outside [0, kMaxTicks] are clamped.
std::string EncodeLocalMoment(int64_t utcTicks);

// UTC ticks of stored text, or nullopt (with a log line) when the text is not a
// moment. An unspecified moment at the edge of the calendar clamps to [0, kMaxTicks].
std::optional<int64_t> DecodeMoment(std::string_view text, const WallClock& clock);

// later - earlier in seconds (negative when later is earlier); exact to the
// second for any two tick values and never overflows.
double SecondsBetween(int64_t earlierUtcTicks, int64_t laterUtcTicks);

}  // namespace engine
