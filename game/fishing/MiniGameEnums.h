#pragma once
// The fishing game's identifiers, shared by its events, forms and controller.
#include <cstdint>

namespace Marova {

enum class MiniGameId : std::int32_t { No = 0, Fishing = 1 };
enum class MiniGameStatus : std::int32_t { Start = 0, Quit = 1 };

}  // namespace Marova
