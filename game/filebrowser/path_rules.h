#pragma once
// Text rules the browser applies to names and paths. Pure functions: no file-system access.
//
// Extensions follow the player's idea of one: the part of the file name from its last dot,
// dot included, so ".bashrc" is all extension and "photo." has none. Comparisons of
// extensions ignore ASCII case only (".PNG" matches ".png"); other letters compare as written.

#include <string>
#include <string_view>

namespace lintas::path_rules {

// Without blanks, tabs and line breaks at either end.
std::string Trim(std::string_view text);

std::string LowerAscii(std::string_view text);

// The last component of a path ("/a/b.png" -> "b.png"; "/a/b/" -> "b"; "/" -> "/").
std::string FileNameOf(std::string_view path);

// ".png" for "photo.png" and "/a/photo.png"; empty for "photo" and "photo.".
std::string ExtensionOf(std::string_view path);

bool SameExtension(std::string_view a, std::string_view b);

// `path` with its extension (see ExtensionOf, or a bare trailing dot) replaced by
// `extension`, which gets a leading dot if it has none.
std::string WithExtension(std::string_view path, std::string_view extension);

// `name` under `folder` by the platform's rule: an absolute name stands on its own.
std::string Join(std::string_view folder, std::string_view name);

// The folder that holds `path`, or nothing (empty) when `path` is a root such as "/". Trailing
// separators do not count as a level ("/a/b/" -> "/a").
std::string ParentOf(std::string_view path);

}  // namespace lintas::path_rules
