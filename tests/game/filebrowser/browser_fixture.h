#pragma once
// A headless engine with the browser window of the demo scene (without the demo), a fixed set
// of device folders, and a temporary folder tree to browse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/platform/device_folders.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_object.h"
#include "game/filebrowser/file_browser_core.h"
#include "game/filebrowser/file_browser_history.h"
#include "game/filebrowser/file_browser_ui.h"
#include "scenes/file_browser_window.h"
#include "scenes/ui_kit.h"
#include "support/temp_folder.h"

namespace lintas::browser_test {

inline void Touch(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary).put('x'); }

class BrowserTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;  // exact in binary, so click gaps add up exactly

  void SetUp() override {
    engine::Screen::Reset();
    folders_.drives = {"/", tree_.Path().string()};
    folders_.persistentData = tree_.Path();
    engine::Platform::Use({.folders = &folders_});
    engine_.scenes().Register("BrowserTest", [this](engine::SceneBuild&) {
      ui_kit::EventSystem();
      BuildFileBrowserWindow(ui_kit::Canvas("Canvas"), desc_);
    });
  }
  void TearDown() override { engine::Platform::Use({}); }

  // Builds the scene with the window as `desc` says and runs its first frame.
  void Load() {
    ASSERT_TRUE(engine_.scenes().LoadSceneNow("BrowserTest"));
    Frame();
    ui_ = FileBrowser_UI::Instance();
    core_ = FileBrowser_Core::Instance();
    history_ = engine::FindObjectOfType<FileBrowser_History>();
    ASSERT_NE(ui_, nullptr);
    ASSERT_NE(core_, nullptr);
    ASSERT_NE(history_, nullptr);
  }
  void Frame(float seconds = kFrame) { engine_.RunFrame(seconds); }

  std::string Dir(const std::string& name) {
    const auto path = tree_ / name;
    std::filesystem::create_directories(path);
    return path.string();
  }
  std::string File(const std::string& name) {
    const auto path = tree_ / name;
    std::filesystem::create_directories(path.parent_path());
    Touch(path);
    return path.string();
  }

  // The live row showing entry `index`, or nullptr.
  FileBrowser_Button* Row(int index) {
    for (const auto& item : ui_->_tVirtualView->_tView) {
      if (item && VirtualView::IndexOf(item->gameObject()) == index) return item->gameObject().GetComponent<FileBrowser_Button>();
    }
    return nullptr;
  }
  // A click on the row through the event system, as the player makes it.
  void Click(int index) {
    FileBrowser_Button* row = Row(index);
    ASSERT_NE(row, nullptr) << "no row for entry " << index;
    const auto at = engine::ScreenCentreOf(row->gameObject());
    ASSERT_TRUE(at.has_value());
    ASSERT_TRUE(engine::EventSystem::current()->PointerClick(at->x, at->y));
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const ButtonData& d : ui_->_tContent) labels.push_back(d._sLabel);
    return labels;
  }

  test_support::TempFolder tree_{"lintas-browser"};
  engine::FixedDeviceFolders folders_;
  FileBrowserWindowDesc desc_;
  engine::Engine engine_;
  FileBrowser_UI* ui_ = nullptr;
  FileBrowser_Core* core_ = nullptr;
  FileBrowser_History* history_ = nullptr;
};

}  // namespace lintas::browser_test
