#pragma once
// The device screen in pixels. Headless: the size is whatever the game or a
// test sets (a tall phone by default), and nothing follows a window.
#include <cstdint>

namespace engine::Screen {

int32_t width();
int32_t height();
float dpi();
void SetResolution(int32_t width, int32_t height);
void SetDpi(float dpi);

}  // namespace engine::Screen
