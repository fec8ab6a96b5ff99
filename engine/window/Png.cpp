/*
 * Encodes pixels as a PNG in memory and writes the result to a file. EncodePng gathers the rows
 * into one stream, compresses it and frames it with PutChunk; WritePng turns away empty sizes
 * before any of that.
 */
#include "engine/window/Png.h"

#include <zlib.h>

#include "engine/io/File.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void PutUint32(std::string& out, uint32_t v) {
  // Highest byte first, as PNG stores its integers: 640 becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A chunk: its length, type and data, then the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  // The length counts the data alone, without the type or the CRC.
  PutUint32(out, static_cast<uint32_t>(data.size()));
  size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  auto* bytes = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  PutUint32(out, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(4 + data.size()))));
}

}  // namespace

uint32_t PixelBuffer::At(int32_t x, int32_t y) const {
  // Outside the picture reads as 0, the same as a fully transparent black pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // In a picture 10 wide, (3, 2) is pixel 23 and starts at byte 92.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

std::string EncodePng(const PixelBuffer& pixels) {
  const size_t row = static_cast<size_t>(pixels.width) * 4;
  std::string raw;
  // One more byte a row for its filter type: 2 by 2 pixels take 18 bytes.
  raw.reserve((row + 1) * static_cast<size_t>(pixels.height));
  for (int32_t y = 0; y < pixels.height; ++y) {
    raw.push_back('\0');  // filter type: none
    raw.append(reinterpret_cast<const char*>(pixels.rgba.data()) + static_cast<size_t>(y) * row, row);
  }
  // Room for the worst case; compress2 then sets packedSize to the length used, and the string is
  // cut to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), Z_BEST_SPEED);
  packed.resize(packedSize);

  std::string header;
  PutUint32(header, static_cast<uint32_t>(pixels.width));
  PutUint32(header, static_cast<uint32_t>(pixels.height));
  header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter choice, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, const PixelBuffer& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    Log::Error("Screenshot: there are no pixels to write to " + path);
    return false;
  }
  if (!File::WriteAllText(path, EncodePng(pixels))) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
