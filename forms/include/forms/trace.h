// Timestamped marks for the responsiveness benchmark. Only a build configured with
// MORBELA_TRACE records them; everywhere else note() is an empty inline call.
#pragma once

#include <cstdint>
#include <string_view>

namespace forms::trace {

#ifdef MORBELA_TRACE
inline constexpr bool enabled = true;
// Appends "<microseconds on the steady clock> <what> <value>" to the file named by the
// environment variable MORBELA_TRACE_FILE; does nothing when it is not set.
void note(std::string_view what, std::int64_t value);
#else
inline constexpr bool enabled = false;
inline void note(std::string_view, std::int64_t) {}
#endif

}  // namespace forms::trace
