/*
 * Reads a file through one descriptor in 8 KB pieces until read returns 0, reporting failures as
 * errno values in the generic category, which callers can compare with std::errc.
 */
#include "engine/platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::string ReadTextFile(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category());
    return {};
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0) break;
    // A signal interrupted the read before any data came; nothing is lost, so try again.
    if (errno == EINTR) continue;
    error = std::error_code(errno, std::generic_category());
    // Drops what was already read, so a caller never gets half a file.
    text.clear();
    break;
  }
  ::close(fd);
  return text;
}

}  // namespace engine
