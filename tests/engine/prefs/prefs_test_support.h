/*
 * Reads and writes whole files byte for byte, so a test can compare or plant exact file contents.
 */
#pragma once
// Temporary folders, log capture and file helpers shared by the settings store tests.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace prefs_test {

using test_support::TempFolder;
using test_support::LogCapture;

inline std::string ReadBytes(const std::filesystem::path& file) {
  // A file that cannot be opened yields an empty string, the same result as an empty file.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // Truncation drops old content, so shorter bytes leave no tail behind.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
