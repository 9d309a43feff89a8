/*
 * Holds the window's state and turns clicks and button presses into folder openings or a returned
 * path. ShowWindow sets the modes and asks the folder model to list the start path; the model
 * answers through ClearView, SetFolder and SetData, and the virtual view then fills rows by index
 * through AddCallback. Clicks and the open button lead back to the model to list a drive or
 * folder, or on to SaveFile and HideWindow to finish. HideWindow is where a result is stored and
 * the window marked closed.
 */
#include "game/filebrowser/file_browser_ui.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "game/filebrowser/file_browser_core.h"
#include "game/filebrowser/folder_listing.h"
#include "game/filebrowser/path_rules.h"

namespace lintas {
namespace {

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

FileBrowser_Core* Core() {
  FileBrowser_Core* core = FileBrowser_Core::Instance();
  if (!core) engine::LogError("the file browser has no folder model; put a FileBrowser_Core in the scene");
  return core;
}

void OpenFolder(const std::string& path) {
  if (FileBrowser_Core* core = Core()) core->OpenFolder(path);
}

}  // namespace

FileBrowser_UI::~FileBrowser_UI() {
  if (instance_ == this) instance_ = nullptr;
}

void FileBrowser_UI::Awake() {
  instance_ = this;
  _tContent.clear();
  if (engine::Dropdown* filters = _tFiltersList.get()) {
    // Old options go first so that a dropdown index equals an index into _tFilters, which
    // ActiveFilter relies on.
    filters->ClearOptions();
    std::vector<std::string> texts;
    for (const Filter& filter : _tFilters) texts.push_back(filter._sDisplay);
    filters->AddOptions(texts);
    filters->RefreshShownValue();
  }
}

void FileBrowser_UI::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void FileBrowser_UI::Update() {
  if (!_tCurrentlySelected) return;
  // No event system: nothing can take the selection away.
  const engine::EventSystem* events = engine::EventSystem::current();
  if (events && !events->currentSelectedGameObject()) _tCurrentlySelected.Reset();
}

void FileBrowser_UI::SetShown(const engine::RefBase& object, bool shown) {
  if (engine::GameObject* o = object.Object()) o->SetActive(shown);
}

// ---- opening and closing ----

void FileBrowser_UI::ShowWindow(std::string sStartPath, ToDisplay eToDisplay, FetchMode eFetchMode,
                                std::string sDefaultExtension) {
  // The modes are stored before OpenFolder because the model reads _eToDisplay while it lists.
  _eToDisplay = eToDisplay;
  _eFetchMode = eFetchMode;
  _sDefaultExtension = std::move(sDefaultExtension);

  // Stays null for a number outside the enumeration, and the button then keeps its text.
  const char* label = nullptr;
  switch (eFetchMode) {
    case FetchMode::SelectFile:
      SetShown(_tFiltersList, true);
      SetShown(_tFileName, false);
      label = "Open";
      break;
    case FetchMode::SelectFolder:
      SetShown(_tFiltersList, false);
      SetShown(_tFileName, false);
      label = "Select";
      break;
    case FetchMode::SaveFile:
      SetShown(_tFiltersList, false);
      SetShown(_tFileName, true);
      label = "Save";
      break;
  }
  if (label && _tOpenButtonLabel) _tOpenButtonLabel->text = label;

  OpenFolder(sStartPath);

  // The panel is shown even when the start path opened nothing; the list then keeps what it held.
  SetShown(_tRoot, true);
  _bIsOpen = true;
  _sResult.clear();
}

void FileBrowser_UI::ShowWindow(std::string sStartPath, ToDisplay eToDisplay, std::string sDefaultExtension) {
  ShowWindow(std::move(sStartPath), eToDisplay, _eFetchMode, std::move(sDefaultExtension));
}

void FileBrowser_UI::ShowWindow(std::string sStartPath, FetchMode eFetchMode, std::string sDefaultExtension) {
  ShowWindow(std::move(sStartPath), _eToDisplay, eFetchMode, std::move(sDefaultExtension));
}

void FileBrowser_UI::ShowWindow(std::string sStartPath, std::string sDefaultExtension) {
  ShowWindow(std::move(sStartPath), _eToDisplay, _eFetchMode, std::move(sDefaultExtension));
}

void FileBrowser_UI::HideWindow(std::string sReturnValue) {
  // The result is stored before _bIsOpen falls, the signal a caller waits for. sReturnValue is a
  // copy, so ClearView cannot disturb a path that came from the selected row.
  _sResult = sReturnValue;
  _bIsOpen = false;
  SetShown(_tRoot, false);
  ClearView();
  engine::Log(sReturnValue);
}

// ---- the window's controls ----

void FileBrowser_UI::Open_UI() {
  FileBrowser_Button* selected = _tCurrentlySelected.get();
  switch (_eFetchMode) {
    case FetchMode::SelectFile:
      if (!selected) return;
      if (selected->_eType == ButtonType::File) HideWindow(selected->_sPath);
      else OpenFolder(selected->_sPath);
      return;
    case FetchMode::SelectFolder:
      if (selected && selected->_eType != ButtonType::File) HideWindow(selected->_sPath);
      return;
    case FetchMode::SaveFile:
      // An empty name leaves the typed one in the field, while a selected file's label replaces
      // it.
      if (!selected) SaveFile("");
      else if (selected->_eType == ButtonType::File) SaveFile(selected->labelText());
      else OpenFolder(selected->_sPath);
      return;
  }
}

std::string FileBrowser_UI::FileNameText() const { return _tFileName ? _tFileName->text() : std::string(); }

std::string FileBrowser_UI::SavePath(const std::string& name) const {
  if (path_rules::Trim(name).empty()) {
    engine::Log("the file browser needs a file name to save under; type one in the name field");
    return {};
  }
  const bool absolute = !name.empty() && name.front() == '/';
  // "Root" is a label, not a directory, so only a name starting with "/" can do without an open
  // folder.
  if (_tCurrentFolder == kRoot && !absolute) {
    engine::Log("the file browser is showing the drive list; open a folder to save '" + name + "' in");
    return {};
  }
  std::string path = path_rules::Join(_tCurrentFolder, name);
  // With the default ".txt", "notes.TXT" is left alone, while "notes" goes through WithExtension.
  // With the default "txt" the test below compares against ".txt" and also leaves "notes.TXT" as
  // it is.
  if (!_sDefaultExtension.empty() && !path_rules::SameExtension(path_rules::ExtensionOf(path), _sDefaultExtension)) {
    // A default written without its dot is meant with one.
    const bool sameWithDot = _sDefaultExtension.front() != '.' &&
                             path_rules::SameExtension(path_rules::ExtensionOf(path), "." + _sDefaultExtension);
    if (!sameWithDot) path = path_rules::WithExtension(path, _sDefaultExtension);
  }
  // Tested on the final path: "notes" may be free while a folder "notes.txt" exists.
  if (IsExistingFolder(path)) {
    engine::Log("cannot save as '" + path + "': a folder of that name exists; choose another name");
    return {};
  }
  return path;
}

void FileBrowser_UI::SaveFile(std::string sName) {
  const std::string trimmed = path_rules::Trim(sName);
  if (!trimmed.empty() && _tFileName) _tFileName->SetText(trimmed);
  // The field is read back after SetText, so ConfirmSave later builds from the same text; the
  // argument is used directly only when there is no field.
  const std::string path = SavePath(_tFileName ? FileNameText() : trimmed);
  if (path.empty()) return;
  if (IsExistingFile(path)) {
    SetShown(_tConfirmFileOverride, true);
    return;
  }
  HideWindow(path);
}

void FileBrowser_UI::ConfirmSave(bool bConfirm) {
  SetShown(_tConfirmFileOverride, false);
  if (!bConfirm) return;
  // Built anew from the field and the current folder, so changes made while the panel was up
  // count. The file test is not repeated, as the answer was yes.
  const std::string path = SavePath(FileNameText());
  if (!path.empty()) HideWindow(path);
}

void FileBrowser_UI::SetSelected(FileBrowser_Button& tSelected) {
  _tCurrentlySelected = tSelected;
  _tLastSelected = tSelected;
  _fDoubleClickTime = Now();
}

// Runs as an ordinary opening: if the folder still exists the start event fires again, and a
// subscribed history records it.
void FileBrowser_UI::Refresh() { OpenFolder(_tCurrentFolder); }

// ---- content ----

void FileBrowser_UI::Rebuild() {
  VirtualView* view = _tVirtualView.get();
  if (!view) {
    engine::LogError("the file browser has no list; give FileBrowser_UI._tVirtualView");
    return;
  }
  engine::Ref<FileBrowser_UI> self(this);
  // The view gets only a count and asks for rows by index, so a change to _tContent needs a new
  // CreateView. The Ref makes a call that outlives the window do nothing.
  view->CreateView(static_cast<int>(_tContent.size()), [self](engine::GameObject& row, int index) {
    if (FileBrowser_UI* window = self.get()) window->AddCallback(row, index);
  });
}

void FileBrowser_UI::SetData(std::vector<ButtonData> tData) {
  _tContent = std::move(tData);
  Rebuild();
}

void FileBrowser_UI::AddData(ButtonData tData) {
  _tContent.push_back(std::move(tData));
  Rebuild();
}

void FileBrowser_UI::AddData(const std::vector<ButtonData>& tData) {
  // tData must not be _tContent itself, since insert may not read from the vector it grows. One
  // call rebuilds once, where adding entries singly rebuilds for each.
  _tContent.insert(_tContent.end(), tData.begin(), tData.end());
  Rebuild();
}

void FileBrowser_UI::ClearView() {
  if (VirtualView* view = _tVirtualView.get()) view->ClearView();
  _tContent.clear();
  // The selected row belongs to the old list; keeping it would let Open_UI act on an entry no
  // longer shown.
  _tCurrentlySelected.Reset();
  _fDoubleClickTime = 0.0f;
}

void FileBrowser_UI::SetFolder(std::string sPath) {
  _tCurrentFolder = sPath;
  // Set silently, so that showing a folder does not trigger the address bar's own change
  // listeners.
  if (_tAdressBar) _tAdressBar->SetTextWithoutNotify(sPath);
}

void FileBrowser_UI::AddCallback(engine::GameObject& tObject, int iID) {
  FileBrowser_Button* row = tObject.GetComponent<FileBrowser_Button>();
  if (!row || iID < 0 || iID >= static_cast<int>(_tContent.size())) return;
  const ButtonData& data = _tContent[static_cast<std::size_t>(iID)];
  row->Init(data._eType, data._sPath, data._sLabel);
}

// ---- clicks ----

void FileBrowser_UI::OnRowClicked(FileBrowser_Button& row) {
  if (_bOpenWithOneClick) {
    // Selected first, because saving over a clicked file reads its label from _tCurrentlySelected.
    SetSelected(row);
    Open_DoubleClick(row._eType, row._sPath);
    return;
  }
  if (_tCurrentlySelected.get() == &row) {
    Open_DoubleClick(row._eType, row._sPath);
    return;
  }
  SetSelected(row);
}

void FileBrowser_UI::Open_DoubleClick(ButtonType eType, std::string sPath) {
  const float now = Now();
  // With a delay of 0.5 and a selection at 10.0, a click at 10.4 opens. One at 11.0 is too late
  // and only moves the stamp, so a click at 11.3 then opens.
  if (now - _fDoubleClickTime > _fDoubleClickDelay && !_bOpenWithOneClick) {
    _fDoubleClickTime = now;
    return;
  }
  switch (eType) {
    case ButtonType::Drive:
    case ButtonType::Folder: OpenFolder(sPath); return;
    case ButtonType::File:
      if (_eFetchMode == FetchMode::SaveFile) {
        SaveFile(_tCurrentlySelected ? _tCurrentlySelected->labelText() : std::string());
      } else if (_eFetchMode == FetchMode::SelectFile) {
        HideWindow(sPath);
      }
      return;
  }
}

const Filter* FileBrowser_UI::ActiveFilter() const {
  if (_tFilters.empty()) return nullptr;
  const int chosen = _tFiltersList ? _tFiltersList->value() : 0;
  // With three filters a value of -1 or 3 falls back to the first. The pointer goes into _tFilters
  // and holds only until that vector changes.
  if (chosen < 0 || chosen >= static_cast<int>(_tFilters.size())) return &_tFilters.front();
  return &_tFilters[static_cast<std::size_t>(chosen)];
}

// ---- reflection ----

void FileBrowser_UI::Describe(engine::ClassBuilder<FileBrowser_UI>& c) {
  c.Field("_tRoot", &FileBrowser_UI::_tRoot)
      .Field("_tAdressBar", &FileBrowser_UI::_tAdressBar)
      .Field("_tVirtualView", &FileBrowser_UI::_tVirtualView)
      .Field("_tFiltersList", &FileBrowser_UI::_tFiltersList)
      .Field("_tFileName", &FileBrowser_UI::_tFileName)
      .Field("_tConfirmFileOverride", &FileBrowser_UI::_tConfirmFileOverride)
      .Field("_tOpenButtonLabel", &FileBrowser_UI::_tOpenButtonLabel)
      .Field("_eToDisplay", &FileBrowser_UI::_eToDisplay)
      .Field("_eFetchMode", &FileBrowser_UI::_eFetchMode)
      .Field("_bOpenWithOneClick", &FileBrowser_UI::_bOpenWithOneClick)
      .Field("_fDoubleClickDelay", &FileBrowser_UI::_fDoubleClickDelay)
      .Field("_tFilters", &FileBrowser_UI::_tFilters)
      .Field("_fDoubleClickTime", &FileBrowser_UI::_fDoubleClickTime)
      .Field("_tContent", &FileBrowser_UI::_tContent)
      .Field("_sDefaultExtension", &FileBrowser_UI::_sDefaultExtension)
      .Field("_tCurrentlySelected", &FileBrowser_UI::_tCurrentlySelected)
      .Field("_tLastSelected", &FileBrowser_UI::_tLastSelected)
      .Field("_tCurrentFolder", &FileBrowser_UI::_tCurrentFolder)
      .Field("_sResult", &FileBrowser_UI::_sResult)
      .Field("_bIsOpen", &FileBrowser_UI::_bIsOpen);
  // The console reaches the full ShowWindow; the shorter forms keep the current modes.
  using Show4 = void (FileBrowser_UI::*)(std::string, ToDisplay, FetchMode, std::string);
  // The cast picks one overload; the bare name would be ambiguous.
  c.Op("ShowWindow", static_cast<Show4>(&FileBrowser_UI::ShowWindow))
      .Op("HideWindow", &FileBrowser_UI::HideWindow)
      .Op("Open_UI", &FileBrowser_UI::Open_UI)
      .Op("SaveFile", &FileBrowser_UI::SaveFile)
      .Op("ConfirmSave", &FileBrowser_UI::ConfirmSave)
      .Op("Refresh", &FileBrowser_UI::Refresh)
      .Op("ClearView", &FileBrowser_UI::ClearView)
      .Op("SetFolder", &FileBrowser_UI::SetFolder)
      .Op("Open_DoubleClick", &FileBrowser_UI::Open_DoubleClick);
}

}  // namespace lintas
