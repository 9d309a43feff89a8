/*
 * Renames a file to a time-stamped name in the same folder, then gives its companions matching
 * names. FreeAsideName builds candidates until IsFree accepts one, and MoveAside then does the
 * renames, main file first. The filesystem calls report through error codes, so their failures end
 * up in the result's error text.
 */
#include "engine/prefs/move_aside.h"

#include <array>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
// Far more than any real folder holds; stops the search if every lookup fails.
constexpr int kMaxCandidates = 1000;

// Appends to the name itself, where the / operator would start a new path component: "a.db" and
// "-wal" give "a.db-wal".
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// Anything there, even a dangling link, or a name we cannot look up, counts as taken.
bool IsTaken(const std::filesystem::path& path) {
  std::error_code error;
  // A failed lookup yields a type other than not_found, so the error code needs no test of its
  // own.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  return status.type() != std::filesystem::file_type::not_found;
}

bool IsFree(const std::filesystem::path& candidate) {
  if (IsTaken(candidate)) return false;
  for (std::string_view suffix : kCompanionSuffixes) {
    if (IsTaken(WithSuffix(candidate, suffix))) return false;
  }
  return true;
}

std::string LocalTimestamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& file,
                                                   std::time_t now) {
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + LocalTimestamp(now));
  for (int counter = 1; counter <= kMaxCandidates; ++counter) {
    // The first try is the bare stamped name and the second ends in "-2", so no name ever ends in
    // "-1".
    const std::filesystem::path candidate =
        counter == 1 ? base : WithSuffix(base, "-" + std::to_string(counter));
    if (IsFree(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

MoveAsideResult MoveAside(const std::filesystem::path& file, std::time_t now) {
  MoveAsideResult result;
  const std::optional<std::filesystem::path> aside = FreeAsideName(file, now);
  if (!aside) {
    result.error = "no free name of the form " + file.string() + ".corrupt-...";
    return result;
  }
  std::error_code error;
  std::filesystem::rename(file, *aside, error);
  if (error) {
    result.error = "cannot rename " + file.string() + " to " + aside->string() + ": " +
                   error.message();
    return result;
  }
  // Set before the companions move, so a failure below still tells the caller where the main file
  // went.
  result.aside = *aside;
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    // A companion whose lookup failed counts as taken, so its rename is tried and any error
    // reported instead of the companion being skipped.
    if (!IsTaken(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(*aside, suffix), error);
    if (error) {
      result.error = "moved " + file.string() + " to " + aside->string() + " but cannot move " +
                     companion.string() + ": " + error.message();
      return result;
    }
  }
  result.ok = true;
  return result;
}

}  // namespace engine
