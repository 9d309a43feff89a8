#pragma once
// FileBrowser_UI: the in-game file browser window — a modal panel that lists the device's
// drives, folders and files, lets the player pick a file, pick a folder or type a name to save
// under, and hands the chosen full path back to whoever opened it.
//
// Contract for callers: ShowWindow, then poll once per frame until _bIsOpen is false, then
// read _sResult (empty when the player closed the window without a choice). The window never
// calls back. One window per scene; the other browser classes reach it through Instance().
//
// Clicks: a row reports each click here. A click on the selected row within
// _fDoubleClickDelay seconds of real time (the unscaled clock) opens it; a slower second click
// only renews the time stamp; with _bOpenWithOneClick every click opens. Opening a drive or a
// folder lists it (FileBrowser_Core); opening a file returns it (SelectFile) or saves over its
// name (SaveFile).
//
// Saving builds the path from the folder on show and the name field; a default extension is
// forced onto it unless the name already carries it in any letter case. Refused with a log
// line and the window left open: an empty name, a name that is not a full path while the
// drive list is on show, and a name that is an existing folder. A taken file name raises the
// override panel; ConfirmSave(true) returns that path.
//
// Lifecycle: Awake makes this the Instance and fills the filter dropdown from _tFilters;
// Update drops the current selection once the event system has no selected object.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/filebrowser/file_browser_button.h"
#include "game/filebrowser/file_browser_types.h"
#include "game/filebrowser/virtual_view.h"

namespace lintas {

class FileBrowser_UI : public engine::Component {
 public:
  using ButtonType = lintas::ButtonType;
  using ToDisplay = lintas::ToDisplay;
  using FetchMode = lintas::FetchMode;
  using Filter = lintas::Filter;
  using ButtonData = lintas::ButtonData;

  // The text shown, and given to OpenFolder, for the drive list.
  static constexpr const char* kRoot = "Root";

  // Scene data.
  engine::Ref<engine::GameObject> _tRoot;
  engine::Ref<engine::InputField> _tAdressBar;
  engine::Ref<VirtualView> _tVirtualView;
  engine::Ref<engine::Dropdown> _tFiltersList;
  engine::Ref<engine::InputField> _tFileName;
  engine::Ref<engine::GameObject> _tConfirmFileOverride;
  engine::Ref<engine::Text> _tOpenButtonLabel;
  ToDisplay _eToDisplay = ToDisplay::Both;
  FetchMode _eFetchMode = FetchMode::SelectFile;
  bool _bOpenWithOneClick = false;
  float _fDoubleClickDelay = 0.5f;  // seconds
  std::vector<Filter> _tFilters;
  float _fDoubleClickTime = 0.0f;  // real seconds since start-up of the last selecting click
  std::vector<ButtonData> _tContent;
  std::string _sDefaultExtension;

  // Read by the other browser classes; written here and by the row click.
  engine::Ref<FileBrowser_Button> _tCurrentlySelected;
  engine::Ref<FileBrowser_Button> _tLastSelected;
  std::string _tCurrentFolder;
  std::string _sResult;
  bool _bIsOpen = false;

  // The window of the running scene, or nullptr.
  static FileBrowser_UI* Instance() { return instance_; }

  FileBrowser_UI() = default;
  FileBrowser_UI(const FileBrowser_UI& other) = default;
  ~FileBrowser_UI() override;

  void ShowWindow(std::string sStartPath, ToDisplay eToDisplay, FetchMode eFetchMode, std::string sDefaultExtension);
  void ShowWindow(std::string sStartPath, ToDisplay eToDisplay, std::string sDefaultExtension);
  void ShowWindow(std::string sStartPath, FetchMode eFetchMode, std::string sDefaultExtension);
  void ShowWindow(std::string sStartPath, std::string sDefaultExtension);
  void HideWindow(std::string sReturnValue);

  // The window's controls.
  void Open_UI();
  void SaveFile(std::string sName);
  void ConfirmSave(bool bConfirm);
  void SetSelected(FileBrowser_Button& tSelected);
  void Refresh();

  // Content, from the folder model and the search.
  void SetData(std::vector<ButtonData> tData);
  void AddData(ButtonData tData);
  void AddData(const std::vector<ButtonData>& tData);
  void ClearView();
  void SetFolder(std::string sPath);
  void AddCallback(engine::GameObject& tObject, int iID);
  void Open_DoubleClick(ButtonType eType, std::string sPath);

  // The click rule, applied for a row that was clicked.
  void OnRowClicked(FileBrowser_Button& row);
  // The filter the dropdown has chosen; nullptr when no filter is configured.
  const Filter* ActiveFilter() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<FileBrowser_UI>& c);

 private:
  void Rebuild();
  // Steps 2 and 3 of saving: the folder joined with `name`, extension forced. Empty (with a
  // log line) when no sound path can be built.
  std::string SavePath(const std::string& name) const;
  std::string FileNameText() const;
  static void SetShown(const engine::RefBase& object, bool shown);

  static inline FileBrowser_UI* instance_ = nullptr;
};

}  // namespace lintas
