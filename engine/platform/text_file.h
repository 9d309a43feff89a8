#pragma once
// Reads a small text file whole (configuration files, the kernel's mount table). Files under
// /proc report a size of 0, so the file is read to its end rather than by its size.

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// The file's bytes; on failure an empty string and `error` set (no_such_file_or_directory
// for a file that is not there).
std::string ReadTextFile(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine
