/*
 * Saves a picture as an 8-bit RGBA PNG through libpng. The size is checked before the disk is
 * touched, then the file is opened and the rows are written last to first. Each failure is logged
 * and returns false.
 */
#include <cstdio>

#include <png.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<Rgba8>& pixels) {
  if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    LogError("could not write " + file.string() + ": the picture is empty or its size does not match its pixels");
    return false;
  }
  // The error code keeps this from throwing; if the folder is still missing, fopen fails below and
  // logs it.
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    LogError("could not write " + file.string() + ": the file cannot be created");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so the branch also cleans up after
  // failures in the calls below.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    LogError("could not write " + file.string() + ": libpng failed");
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // PNG rows run top-down.
  for (int row = height - 1; row >= 0; --row) {
    // With width 4 and height 3 the first row written starts at pixel 8, the last at 0.
    const Rgba8* line = &pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
    png_write_row(png, reinterpret_cast<png_const_bytep>(line));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only now, so a full disk can show up as a failed close.
  const bool closed = std::fclose(out) == 0;
  if (!closed) LogError("could not write " + file.string() + ": the file could not be finished");
  return closed;
}

}  // namespace engine
