#pragma once
// Window pixels and the PNG file they are saved as (8-bit RGBA, no
// interlacing, every row unfiltered: screenshots are for tests and bug
// reports, so a small, plain writer over zlib is enough).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelBuffer {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

  // The pixel at (x, y) from the top left, as 0xRRGGBBAA.
  uint32_t At(int32_t x, int32_t y) const;
};

// The PNG file's bytes.
std::string EncodePng(const PixelBuffer& pixels);
// Writes the file atomically; false (with the reason logged) when it cannot.
[[nodiscard]] bool WritePng(const std::string& path, const PixelBuffer& pixels);

}  // namespace engine
