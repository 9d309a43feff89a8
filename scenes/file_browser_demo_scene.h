#pragma once
#include <filesystem>

namespace lintas {

// "FileBrowserDemo": the browser window and FileBrowser_Demo, which opens it with Space on a
// small sample folder in the game's data folder and shows what was chosen.
void BuildFileBrowserDemoScene();

// The sample folder: "Gambar Bus/bus merah.png" and "baca saya.txt" under "FileBrowserDemo"
// in `dataFolder`. Missing parts are made; what is there already is left as it is. Failures
// are logged and leave the demo to start wherever it can.
std::filesystem::path EnsureFileBrowserSamples(const std::filesystem::path& dataFolder);

}  // namespace lintas
