#include "game/filebrowser/folder_listing.h"

#include <filesystem>

namespace lintas {

namespace fs = std::filesystem;

FolderListing ListFolder(const std::string& folder, FolderListingDesc desc) {
  FolderListing listing;
  fs::directory_iterator it(folder, listing.error);
  if (listing.error) return listing;
  for (const fs::directory_iterator end; it != end;) {
    // The entry's type comes from the folder read itself; only links cost a look at their
    // target. A link whose target cannot be reached reads as "not a folder".
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    if (isFolder ? desc.folders : desc.files) (isFolder ? listing.folders : listing.files).push_back(it->path().string());
    it.increment(listing.error);
    if (listing.error) break;
  }
  return listing;
}

bool IsExistingFolder(const std::string& path) {
  const fs::path p(path);
  if (!p.is_absolute()) return false;
  std::error_code error;
  return fs::is_directory(p, error);
}

bool IsExistingFile(const std::string& path) {
  const fs::path p(path);
  if (!p.is_absolute()) return false;
  // A broken link counts: writing through it would create its target somewhere else.
  std::error_code error;
  if (!fs::exists(fs::symlink_status(p, error))) return false;
  return !fs::is_directory(p, error);
}

}  // namespace lintas
