/*
 * Takes names and paths apart as text, mostly by searching a string_view for its last '/' or '.'
 * and copying the piece out, so no result points into the argument. Join and ParentOf use the
 * lexical operations of std::filesystem::path instead. FileNameOf and ParentOf drop trailing
 * separators first; ExtensionOf does not, so "/a/b.png/" has no extension.
 */
#include "game/filebrowser/path_rules.h"

#include <algorithm>
#include <filesystem>

namespace lintas::path_rules {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Where the last component of `path` starts; trailing separators are not a component.
std::string_view WithoutTrailingSeparators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // The size test keeps the last character, so "/" and "///" both come out as "/" and an empty
  // path stays empty.
  return path;
}

}  // namespace

std::string Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  // Works byte by byte without a locale; the bytes of a multi-byte UTF-8 character are never in
  // A-Z, so they pass unchanged.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lowered;
}

std::string FileNameOf(std::string_view path) {
  const std::string_view trimmed = WithoutTrailingSeparators(path);
  if (trimmed == "/") return "/";
  const std::size_t slash = trimmed.rfind('/');
  return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string ExtensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
  return std::string(name.substr(dot));
}

bool SameExtension(std::string_view a, std::string_view b) { return LowerAscii(a) == LowerAscii(b); }

std::string WithExtension(std::string_view path, std::string_view extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // The dot must lie inside the name: in "/a.d/b" it is at 2, before nameStart 5, so nothing is
  // cut.
  std::string out(dot != std::string_view::npos && dot >= nameStart ? path.substr(0, dot) : path);
  if (extension.empty()) return out;
  if (extension.front() != '.') out += '.';
  out += extension;
  return out;
}

std::string Join(std::string_view folder, std::string_view name) {
  return (std::filesystem::path(folder) / std::filesystem::path(name)).string();
}

std::string ParentOf(std::string_view path) {
  const std::filesystem::path normal = std::filesystem::path(WithoutTrailingSeparators(path)).lexically_normal();
  std::filesystem::path trimmed = normal;
  // "/a/b/." normalises to "/a/b/", whose parent_path is "/a/b"; without this step the path would
  // come back as its own parent.
  if (!trimmed.has_filename() && trimmed.has_relative_path()) trimmed = trimmed.parent_path();  // "a/b/" after normalising
  if (trimmed.empty() || trimmed == trimmed.root_path()) return {};
  return trimmed.parent_path().string();
}

}  // namespace lintas::path_rules
