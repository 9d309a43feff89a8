#include "engine/platform/data_folder.h"

#include <cstdlib>

namespace engine {
namespace {

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path PersistentDataFolder() {
  if (const char* home = NonEmptyEnv("LINTAS_HOME")) return home;
  // XDG asks for an absolute path; a relative one is to be ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "lintas";
  }
  if (const char* user = NonEmptyEnv("HOME")) return std::filesystem::path(user) / ".local" / "share" / "lintas";
  return std::filesystem::current_path() / "lintas-data";
}

}  // namespace engine
