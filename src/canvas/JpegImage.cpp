#include "canvas/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void failDecode(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (level -1) count as failures: a tile must decode cleanly. Trace messages
// (level 0 and above) are ignored, and nothing is printed.
void noteMessage(j_common_ptr info, int level)
{
    if (level < 0)
        failDecode(info);
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Order = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Order = JCS_EXT_XRGB;
#endif

struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    QImage image;
};

// All library calls run here, below the jump point. The function holds no object with a
// destructor, so a jump out of the library skips nothing but library frames.
bool decodeInto(Decoder& d, const unsigned char* data, unsigned long size)
{
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = failDecode;
    d.errors.base.emit_message = noteMessage;
    if (setjmp(d.errors.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    const J_COLOR_SPACE cs = d.info.jpeg_color_space;
    if ((cs != JCS_GRAYSCALE && cs != JCS_RGB && cs != JCS_YCbCr) || d.info.image_width > kMaxJpegSide
        || d.info.image_height > kMaxJpegSide) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    d.info.out_color_space = kRgb32Order;
    jpeg_start_decompress(&d.info);
    d.image = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                     QImage::Format_RGB32);
    if (d.image.isNull()) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.image.scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return true;
}

} // namespace

QImage DecodeJpeg(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    Decoder d;
    if (!decodeInto(d, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size())))
        return {};
    return d.image;
}
