#pragma once
#include <cstdint>

// The side of the screen a tutorial dialog stands on (`Dialog::Side`).
enum class DialogSide : int32_t { Left = 0, Center = 1, Right = 2 };
