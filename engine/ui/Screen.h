#pragma once
// The device screen: its size in pixels and its refresh rate. Headless: both
// are whatever the game or a test sets (a tall phone at 60 Hz by default),
// and nothing follows a window.
#include <cstdint>

namespace engine::Screen {

// How often the screen redraws, in hertz, as the ratio the display reports
// (59.94 Hz comes as 60000 / 1001). A display that cannot tell may report a
// zero denominator.
struct RefreshRate {
  uint32_t numerator = 60;
  uint32_t denominator = 1;
};
// The display's current mode: its size in pixels and its refresh rate.
struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  RefreshRate refreshRateRatio;
};

int32_t width();
int32_t height();
float dpi();
void SetResolution(int32_t width, int32_t height);
void SetDpi(float dpi);
// The screen's size with its refresh rate: 60 / 1 until set.
Resolution currentResolution();
void SetRefreshRate(RefreshRate rate);

}  // namespace engine::Screen
