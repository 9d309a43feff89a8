#pragma once
// The user's well-known folders: home, desktop, documents, downloads, music, pictures.
//
// Desktop Linux takes them from the XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs), where a translated desktop may call them "Gambar" or "Unduhan".
// A folder the file does not name, or names in a form the format does not allow, is the
// English default under home ("~/Pictures"). Android: the standard folders of the shared
// storage ("/storage/emulated/0/Pictures", "Download", ...).
//
// The folders are answers, not promises: a folder named here may not exist.

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

namespace engine {

enum class SpecialFolder { Home, Desktop, Documents, Downloads, Music, Pictures };

constexpr auto DescribeEnum(SpecialFolder) {
  return std::array{
      std::pair{"Home", SpecialFolder::Home},
      std::pair{"Desktop", SpecialFolder::Desktop},
      std::pair{"Documents", SpecialFolder::Documents},
      std::pair{"Downloads", SpecialFolder::Downloads},
      std::pair{"Music", SpecialFolder::Music},
      std::pair{"Pictures", SpecialFolder::Pictures},
  };
}

class UserFolders {
 public:
  // The English defaults under `home`.
  explicit UserFolders(const std::filesystem::path& home);

  // The entries of a user-dirs file's text over the defaults; a later line for the same folder
  // wins, as when the shell reads the file. Lines that break the format are logged with
  // `source` and their number, and leave that folder at its default.
  static UserFolders Parse(std::string_view text, const std::filesystem::path& home, std::string_view source);
  // Parses `file`. A missing file gives the defaults quietly (many systems have none); a file
  // that cannot be read is logged and gives them too.
  static UserFolders Load(const std::filesystem::path& file, const std::filesystem::path& home);

  const std::filesystem::path& Path(SpecialFolder folder) const { return paths_[static_cast<std::size_t>(folder)]; }

 private:
  std::array<std::filesystem::path, 6> paths_;
};

// Where the user-dirs file is: under `xdgConfigHome` when that is an absolute path (the XDG
// rule: a relative one is ignored), else under home's ".config".
std::filesystem::path UserDirsFile(std::string_view xdgConfigHome, const std::filesystem::path& home);

// $HOME when it is an absolute path, else the account's home from the password database,
// else "/". Android: the shared storage.
std::filesystem::path HomeFolder();

// The folder for this device and user, read afresh on each call (the user may edit the file).
std::filesystem::path SpecialFolderPath(SpecialFolder folder);

}  // namespace engine
