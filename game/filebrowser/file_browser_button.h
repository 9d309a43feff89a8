#pragma once
// FileBrowser_Button: one row of the browser's list — an icon, a label and a button — dressed
// for one entry (drive, folder or file) by Init, and reporting its clicks to the window
// (FileBrowser_UI) by the window's click rule.
//
// The icon shows one of the three stock sprites, or a thumbnail made for the entry. A
// thumbnail is dropped when the row is dressed again, so re-binding rows while scrolling never
// piles thumbnails up; the stock sprites are never dropped.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/filebrowser/file_browser_types.h"

namespace lintas {

class FileBrowser_Button;
// Raised with the row at the end of Init; the thumbnail maker listens here.
using BrowserButtonEvent = engine::UiEvent<FileBrowser_Button&>;

class FileBrowser_Button : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> _tDrive;
  std::shared_ptr<engine::Sprite> _tFolder;
  std::shared_ptr<engine::Sprite> _tFile;
  engine::Ref<engine::Button> _tButton;
  engine::Ref<engine::Image> _tSubImage;
  engine::Ref<engine::Text> _sLabel;
  BrowserButtonEvent _tOnInit;

  ButtonType _eType = ButtonType::File;
  std::string _sPath;

  void Init(ButtonType eType, std::string sPath, std::string sLabel);
  void OnClick();

  // The label's text, or the empty text without a label.
  std::string labelText() const { return _sLabel ? _sLabel->text : std::string(); }

  static void Describe(engine::ClassBuilder<FileBrowser_Button>& c);

 private:
  // The console sees sprites by name.
  static std::string NameOf(const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->name : std::string(); }
  std::string driveName() const { return NameOf(_tDrive); }
  std::string folderName() const { return NameOf(_tFolder); }
  std::string fileName() const { return NameOf(_tFile); }
  int onInitListeners() const { return _tOnInit.listenerCount(); }
};

}  // namespace lintas
