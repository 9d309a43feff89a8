/*
 * Finds the user's home and the folders for documents, music and the like. On the desktop,
 * SpecialFolderPath gets the home, locates the user-dirs file, and Load reads it and gives the
 * text to Parse. Parse starts from the English names under home and replaces only those the file
 * sets properly, so a missing, unreadable or faulty file still leaves a usable path for every
 * folder. On Android the paths are fixed places in shared storage and no file is read.
 */
#include "engine/platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/logical_drives.h"
#include "engine/platform/text_file.h"

namespace engine {
namespace {

// Ties a key in the file to its folder and to the name used under home when the file doesn't set
// it.
struct FolderKey {
  std::string_view key;
  SpecialFolder folder;
  std::string_view englishName;
};

// The user-dirs keys we use (the file also has TEMPLATES, PUBLICSHARE and VIDEOS, ignored).
constexpr FolderKey kFolderKeys[] = {
    {"XDG_DESKTOP_DIR", SpecialFolder::Desktop, "Desktop"},
    {"XDG_DOCUMENTS_DIR", SpecialFolder::Documents, "Documents"},
    {"XDG_DOWNLOAD_DIR", SpecialFolder::Downloads, "Downloads"},
    {"XDG_MUSIC_DIR", SpecialFolder::Music, "Music"},
    {"XDG_PICTURES_DIR", SpecialFolder::Pictures, "Pictures"},
};

std::string_view TrimStart(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The value after '=': a double-quoted string with backslash escapes, or a bare word. Nothing
// when a quote is left open.
std::optional<std::string> ReadValue(std::string_view text) {
  // A bare word ends at a blank or '#': `$HOME/Music # mine` gives `$HOME/Music`. With neither
  // present find_first_of returns npos, which the min turns into the whole text. An empty value
  // comes back as an empty string, which ResolveValue then refuses.
  if (text.empty() || text.front() != '"') {
    return std::string(text.substr(0, std::min(text.find_first_of(" \t\r#"), text.size())));
  }
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Anything after the closing quote is ignored.
    if (text[i] == '"') return value;
    // The backslash is dropped and the next character taken literally, so `\"` adds a quote to the
    // value instead of ending it.
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    value += text[i];
  }
  return std::nullopt;
}

// "$HOME" or "$HOME/..." (the only variable the format allows), or an absolute path.
std::optional<std::filesystem::path> ResolveValue(std::string_view value, const std::filesystem::path& home) {
  constexpr std::string_view homeVariable = "$HOME";
  // The name must end there or be followed by a slash, so "$HOMEwork" is not taken for home plus
  // "work".
  if (value.starts_with(homeVariable) && (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
    std::string_view rest = value.substr(homeVariable.size());
    // Extra slashes must not turn the rest into an absolute path that replaces home.
    rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
    // "$HOME//Music" leaves "Music" here and gives home / "Music"; "$HOME/" leaves nothing and
    // gives home itself.
    return rest.empty() ? home : home / rest;
  }
  if (value.starts_with('/')) return std::filesystem::path(value);
  return std::nullopt;
}

// The match is exact, so a key with a blank before its '=' is not found. The pointer is into the
// constant table and stays valid.
const FolderKey* FindKey(std::string_view key) {
  for (const FolderKey& entry : kFolderKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

// Gives Home and each folder in the table a path up front, so Parse only ever has to overwrite.
UserFolders::UserFolders(const std::filesystem::path& home) {
  paths_[static_cast<std::size_t>(SpecialFolder::Home)] = home;
  for (const FolderKey& entry : kFolderKeys) paths_[static_cast<std::size_t>(entry.folder)] = home / entry.englishName;
}

// When a key appears twice the last valid line wins. `source` serves only to name the file in
// warnings.
UserFolders UserFolders::Parse(std::string_view text, const std::filesystem::path& home, std::string_view source) {
  UserFolders folders(home);
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = TrimStart(text.substr(0, end));
    // Steps over the line and its break. For "ab\ncd" `end` is 2 and 3 characters go; a last line
    // "cd" without a break has `end` 2, and the min stops at 2 rather than running past the end.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank and comment lines are skipped, so warnings give the line number an
    // editor shows.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    const std::size_t equals = line.find('=');
    const FolderKey* key = equals == std::string_view::npos ? nullptr : FindKey(line.substr(0, equals));
    // Lines without '=' and keys outside the table are passed over silently, since the file may
    // hold others.
    if (!key) continue;
    const std::optional<std::string> value = ReadValue(line.substr(equals + 1));
    const std::optional<std::filesystem::path> path = value ? ResolveValue(*value, home) : std::nullopt;
    // A bad value changes nothing, so the path named in the warning is the one in force: the
    // English default, or what an earlier line set.
    if (!path) {
      LogWarning(std::string(source) + ":" + std::to_string(lineNumber) + ": " + std::string(key->key) +
                 " must be \"$HOME/...\" or an absolute path in double quotes; using " +
                 folders.Path(key->folder).string());
      continue;
    }
    folders.paths_[static_cast<std::size_t>(key->folder)] = *path;
  }
  return folders;
}

UserFolders UserFolders::Load(const std::filesystem::path& file, const std::filesystem::path& home) {
  std::error_code error;
  const std::string text = ReadTextFile(file, error);
  // Having no such file is an ordinary case and not worth a warning; any other error is logged.
  if (error == std::errc::no_such_file_or_directory) return UserFolders(home);
  if (error) {
    LogWarning("could not read " + file.string() + " (" + error.message() + "); using the English folder names");
    return UserFolders(home);
  }
  return Parse(text, home, file.string());
}

std::filesystem::path UserDirsFile(std::string_view xdgConfigHome, const std::filesystem::path& home) {
  // An empty or relative setting is ignored and the file is looked for under home.
  if (xdgConfigHome.starts_with('/')) return std::filesystem::path(xdgConfigHome) / "user-dirs.dirs";
  return home / ".config" / "user-dirs.dirs";
}

#ifdef __ANDROID__

std::filesystem::path HomeFolder() { return std::filesystem::path(kAndroidSharedStorage); }

std::filesystem::path SpecialFolderPath(SpecialFolder folder) {
  const std::filesystem::path storage(kAndroidSharedStorage);
  switch (folder) {
    case SpecialFolder::Home: return storage;
    case SpecialFolder::Desktop: return storage;  // a phone has none; its storage is the nearest
    case SpecialFolder::Documents: return storage / "Documents";
    case SpecialFolder::Downloads: return storage / "Download";
    case SpecialFolder::Music: return storage / "Music";
    case SpecialFolder::Pictures: return storage / "Pictures";
  }
  // Reached only by a value that is none of the cases above.
  return storage;
}

#else

std::filesystem::path HomeFolder() {
  // An unset, empty or relative HOME falls through to the user database.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system names no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, leaving `found` null, so both are
  // checked. The strings in `entry` live in `buffer`; the returned path copies pw_dir before the
  // buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return "/";
}

// Environment and file are read again on each call, so a change shows at once, but a caller
// needing a path often should keep it. Home returns early without touching the file.
std::filesystem::path SpecialFolderPath(SpecialFolder folder) {
  const std::filesystem::path home = HomeFolder();
  if (folder == SpecialFolder::Home) return home;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // An unset variable becomes "", because a string_view must not be built from a null pointer.
  return UserFolders::Load(UserDirsFile(configHome ? configHome : "", home), home).Path(folder);
}

#endif

}  // namespace engine
