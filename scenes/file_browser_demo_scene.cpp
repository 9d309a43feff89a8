/*
 * Sets up a small scene for trying the file browser, together with the sample files it opens on.
 * The sample folder is prepared first and its path given to the demo component as the start path;
 * the browser window is then built on a canvas of its own. Problems with the files end up in the
 * log and do not stop the scene from being built.
 */
#include "scenes/file_browser_demo_scene.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/filebrowser/file_browser_demo.h"
#include "scenes/file_browser_window.h"
#include "scenes/ui_kit.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  // The error code decides, not the return value of create_directories, which is also false when
  // the folder already exists.
  if (error) engine::LogWarning("cannot make the sample folder '" + folder.string() + "': " + error.message());
  return !error;
}

void MakeEmptyFile(const fs::path& file) {
  std::error_code error;
  // symlink_status looks at a link itself, so even a link with a missing target counts as present
  // and is not written through.
  if (fs::exists(fs::symlink_status(file, error))) return;
  // Append mode creates a missing file but never truncates one, so content survives even if the
  // file appears after the check above.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) engine::LogWarning("cannot make the sample file '" + file.string() + "'");
}

}  // namespace

fs::path EnsureFileBrowserSamples(const fs::path& dataFolder) {
  const fs::path samples = dataFolder / "FileBrowserDemo";
  const fs::path pictures = samples / "Gambar Bus";
  // Making the inner folder also makes the outer one. On failure the path is still returned, but
  // no files are attempted.
  if (!MakeFolder(pictures)) return samples;
  MakeEmptyFile(pictures / "bus merah.png");
  MakeEmptyFile(samples / "baca saya.txt");
  return samples;
}

void BuildFileBrowserDemoScene() {
  ui_kit::EventSystem();
  engine::GameObject& canvas = ui_kit::Canvas("Canvas");
  ui_kit::FullPanel(canvas, "Background", {0.03f, 0.05f, 0.09f, 1.0f});
  ui_kit::Label(canvas, "Title", "File browser demo", {0.0f, 300.0f}, {1000.0f, 60.0f}, 40);
  ui_kit::Label(canvas, "Hint", "Press Space to open the file browser", {0.0f, 40.0f}, {1000.0f, 50.0f}, 28);
  engine::Text& result = ui_kit::Label(canvas, "Result", "", {0.0f, -40.0f}, {1200.0f, 50.0f}, 24);

  engine::GameObject& demoObject = engine::CreateGameObject("FileBrowserDemo");
  auto& demo = demoObject.AddComponent<FileBrowser_Demo>();
  // The start path is passed on even when making the folder failed.
  demo._sStartPath = EnsureFileBrowserSamples(engine::Platform::folders().PersistentDataFolder()).string();
  demo._eMode = FetchMode::SelectFile;
  demo._eDisplay = ToDisplay::Both;
  demo._sDefaultExtension = ".png";
  demo._tResult = result;

  // Over the demo's own labels.
  engine::GameObject& browserCanvas = ui_kit::Canvas("BrowserCanvas", 10);
  BuildFileBrowserWindow(browserCanvas);
}

}  // namespace lintas
