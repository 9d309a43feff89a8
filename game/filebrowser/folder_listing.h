#pragma once
// Reading one folder of the device: its sub-folders and its files, as full paths, in the
// order the file system gives them. No entry is hidden (dot files are listed).
//
// An entry is a folder when it is one or is a link to one; everything else — files, broken
// links, devices, sockets — counts as a file. No call here throws: failures come back as an
// error code with the path that failed.

#include <string>
#include <system_error>
#include <vector>

namespace lintas {

struct FolderListingDesc {
  bool folders = true;
  bool files = true;
};

struct FolderListing {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  // Set when the folder could not be read to the end; the lists are then incomplete.
  std::error_code error;
};

FolderListing ListFolder(const std::string& folder, FolderListingDesc desc = {});

// True for an existing folder (or a link to one) at an absolute path. Relative paths name
// nothing: the browser never resolves against the working directory.
bool IsExistingFolder(const std::string& path);
// True when something other than a folder is at an absolute path (a file, a broken link).
bool IsExistingFile(const std::string& path);

}  // namespace lintas
