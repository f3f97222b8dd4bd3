#pragma once
// JPEG images decoded with libjpeg into 32-bit images (format RGB32).
#include <QImage>
#include <string_view>

// The largest width or height accepted; a tile is 256 pixels square.
inline constexpr int kMaxJpegSide = 4096;

// The decoded image, or a null image when the bytes are not one whole, readable JPEG
// image: a decoder error or warning (such as data that ends early or is corrupt), a
// colour space other than grey, RGB or YCbCr, or a side above kMaxJpegSide.
QImage DecodeJpeg(std::string_view bytes);
