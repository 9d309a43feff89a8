/*
 * Picks the assets folder from the configured path, the program's location or the working
 * directory, in that order, using error codes so that a failed lookup leads to the next choice
 * instead of throwing.
 */
#include "engine/platform/application_folder.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::filesystem::path ApplicationDataFolder(const std::filesystem::path& configured) {
  if (!configured.empty()) return configured;
  std::error_code programError;
  // On Linux this link names the running binary.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", programError);
  if (!programError) return program.parent_path() / "assets";
  std::error_code hereError;
  std::filesystem::path here = std::filesystem::current_path(hereError);
  if (hereError) here = ".";
  LogWarning("could not find the running program's folder (" + programError.message() +
             "); looking for assets under " + here.string());
  return here / "assets";
}

}  // namespace engine
