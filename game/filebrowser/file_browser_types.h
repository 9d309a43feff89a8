#pragma once
// The file browser's shared vocabulary: what a list entry is, what the list shows, what the
// window hands back, the file filters and the entries themselves.
//
// The enumerations' numbers are fixed: scenes and scripts store them as integers.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflection.h"

namespace lintas {

enum class ButtonType : int { Drive = 0, Folder = 1, File = 2 };
constexpr auto DescribeEnum(ButtonType) {
  return std::array{std::pair{"Drive", ButtonType::Drive}, std::pair{"Folder", ButtonType::Folder},
                    std::pair{"File", ButtonType::File}};
}

enum class ToDisplay : int { Both = 0, Folder = 1, File = 2 };
constexpr auto DescribeEnum(ToDisplay) {
  return std::array{std::pair{"Both", ToDisplay::Both}, std::pair{"Folder", ToDisplay::Folder},
                    std::pair{"File", ToDisplay::File}};
}

enum class FetchMode : int { SelectFile = 0, SelectFolder = 1, SaveFile = 2 };
constexpr auto DescribeEnum(FetchMode) {
  return std::array{std::pair{"SelectFile", FetchMode::SelectFile}, std::pair{"SelectFolder", FetchMode::SelectFolder},
                    std::pair{"SaveFile", FetchMode::SaveFile}};
}

// One option of the filter dropdown. Extensions carry their leading dot (".png") and match
// case-insensitively; no extensions lets every file through.
struct Filter {
  std::string _sDisplay;
  std::vector<std::string> _sExtensions;

  static void Describe(engine::RecordBuilder<Filter>& r) {
    r.Field("_sDisplay", &Filter::_sDisplay).Field("_sExtensions", &Filter::_sExtensions);
  }
};

// One entry of the list. For a drive, path and label are both the drive text.
struct ButtonData {
  ButtonType _eType = ButtonType::File;
  std::string _sPath;
  std::string _sLabel;

  ButtonData() = default;
  ButtonData(ButtonType eType, std::string sPath, std::string sLabel)
      : _eType(eType), _sPath(std::move(sPath)), _sLabel(std::move(sLabel)) {}

  bool operator==(const ButtonData&) const = default;

  static void Describe(engine::RecordBuilder<ButtonData>& r) {
    r.Field("_eType", &ButtonData::_eType).Field("_sPath", &ButtonData::_sPath).Field("_sLabel", &ButtonData::_sLabel);
  }
};

}  // namespace lintas
