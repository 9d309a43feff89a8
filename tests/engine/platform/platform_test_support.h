/*
 * Gives the platform tests short names for the shared log and folder helpers, and a way to write a
 * file with exact contents.
 */
#pragma once
// Log capture and temporary folders for the platform tests.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace platform_test {

using test_support::LogCapture;
using test_support::TempFolder;

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  // Binary mode and the explicit size below keep line breaks and zero bytes as given.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace platform_test
