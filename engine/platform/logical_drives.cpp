/*
 * Turns the text of a mount table into the list of places a user can browse. The text is cut into
 * lines and fields and the mount point is unescaped; then pseudo file systems, places outside the
 * platform's user folders and the first drive itself are dropped. What remains is sorted, rid of
 * duplicates and put behind the first drive, so the list has at least one entry even when the
 * table cannot be read.
 */
#include "engine/platform/logical_drives.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/text_file.h"

namespace engine {
namespace {

struct MountEntry {
  std::string mountPoint;
  std::string type;
};

// Kernel and memory-backed file systems: nothing a user keeps files on.
constexpr std::string_view kPseudoFileSystems[] = {
    "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2",
    "securityfs", "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs",
    "binfmt_misc", "autofs", "bpf", "efivarfs", "nsfs", "rpc_pipefs",
};

bool IsPseudoFileSystem(std::string_view type) {
  return std::ranges::find(kPseudoFileSystems, type) != std::end(kPseudoFileSystems);
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes space, tab, newline and backslash in a field as \ooo octal escapes.
std::string DecodeMountField(std::string_view field) {
  std::string decoded;
  decoded.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A byte is at most \377; anything else is kept as it stands.
    const bool escape = field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
                        IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3]);
    if (!escape) {
      decoded += field[i];
      continue;
    }
    // Three octal digits make one byte: \040 gives 0 * 64 + 4 * 8 + 0 = 32, a space.
    decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
    // Moves to the last digit; the loop's own ++i then steps past the escape.
    i += 3;
  }
  return decoded;
}

// The fields are views into the caller's text and live no longer than it does. A run of blanks
// counts as one separator, and blanks at either end give no empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // npos is the largest size_t, so min turns "no blank left" into the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

std::vector<MountEntry> ParseMountTable(std::string_view text) {
  std::vector<MountEntry> entries;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::vector<std::string_view> fields = SplitFields(text.substr(0, end));
    // The last line may lack its newline; end is then text.size(), and the clamp keeps
    // remove_prefix within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (fields.size() < 3) continue;
    // Decoded only after the split: a \040 turned into a space any earlier would cut the mount
    // point in two.
    entries.push_back({DecodeMountField(fields[1]), std::string(fields[2])});
  }
  return entries;
}

#ifdef __ANDROID__

// Volumes appear as /storage/XXXX-XXXX; "emulated" holds every user's shared storage and
// "self" is a link to the current user's, so neither is a drive of its own.
bool IsUserVisible(std::string_view mountPoint) {
  constexpr std::string_view storage = "/storage/";
  if (!mountPoint.starts_with(storage)) return false;
  const std::string_view name = mountPoint.substr(storage.size());
  return !name.empty() && name.find('/') == std::string_view::npos && name != "emulated" && name != "self";
}

std::string_view FirstDrive() { return kAndroidSharedStorage; }

#else

// The prefix must end at a path boundary: "/mnt/usb" is under "/mnt", "/mntold" is not.
bool IsAtOrUnder(std::string_view path, std::string_view folder) {
  if (!path.starts_with(folder)) return false;
  return path.size() == folder.size() || path[folder.size()] == '/';
}

bool IsUserVisible(std::string_view mountPoint) {
  for (std::string_view folder : {"/home", "/media", "/run/media", "/mnt"}) {
    if (IsAtOrUnder(mountPoint, folder)) return true;
  }
  return false;
}

std::string_view FirstDrive() { return "/"; }

#endif

}  // namespace

std::vector<std::string> DrivesFromMountTable(std::string_view mountTableText) {
  std::vector<std::string> others;
  for (MountEntry& entry : ParseMountTable(mountTableText)) {
    if (IsPseudoFileSystem(entry.type) || !IsUserVisible(entry.mountPoint)) continue;
    if (entry.mountPoint == FirstDrive()) continue;
    others.push_back(std::move(entry.mountPoint));
  }
  // unique only drops neighbours that are equal, so the sort has to come first.
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  std::vector<std::string> drives{std::string(FirstDrive())};
  drives.insert(drives.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  return drives;
}

std::vector<std::string> LogicalDrives(const std::filesystem::path& mountTable) {
  std::error_code error;
  const std::string text = ReadTextFile(mountTable, error);
  if (error) {
    LogWarning("could not read the mount table " + mountTable.string() + " (" + error.message() +
               "); listing only " + std::string(FirstDrive()));
    return {std::string(FirstDrive())};
  }
  return DrivesFromMountTable(text);
}

}  // namespace engine
