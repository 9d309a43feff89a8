// The file browser on a folder of 100,000 empty files, with the system's own lister in the
// same run so the figures compare:
//   OpenFolder/N     FileBrowser_Core.OpenFolder until the list is built (every file passes)
//   LsF/N            `ls -f` on the same folder, output thrown away
//   LsU1/N           `ls -U1` on the same folder
//   ScrollStep/N     one UpdateView after the content moved down by one viewport; the list is
//                    walked top to bottom and started again at the top between walks
// Counters: median_us (the median of single UpdateView calls), rebinds_per_step, max_live_rows
// and pool. Goals: OpenFolder within 2x of LsF; live rows never above the pool; the cost of a
// step the same at 1,000 and 100,000 entries.
//
// The folders live under /tmp and are removed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/filebrowser/file_browser_core.h"
#include "game/filebrowser/file_browser_ui.h"
#include "scenes/file_browser_window.h"
#include "scenes/ui_kit.h"

namespace {

using lintas::FileBrowser_Core;
using lintas::FileBrowser_UI;

class BenchFolders {
 public:
  BenchFolders() {
    std::string pattern = "/tmp/lintas-file-browser-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
  }
  ~BenchFolders() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  // A folder of `count` empty files, made on first use.
  const std::string& Folder(int count) {
    auto found = folders_.find(count);
    if (found != folders_.end()) return found->second;
    const std::filesystem::path folder = root_ / ("files-" + std::to_string(count));
    std::filesystem::create_directory(folder);
    for (int i = 0; i < count; ++i) {
      const std::string name = (folder / ("picture-" + std::to_string(i) + ".png")).string();
      const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (fd >= 0) ::close(fd);
    }
    return folders_.emplace(count, folder.string()).first->second;
  }

 private:
  std::filesystem::path root_;
  std::map<int, std::string> folders_;
};

BenchFolders& Folders() {
  static BenchFolders folders;
  return folders;
}

// One engine with the browser window for the whole run.
struct Browser {
  engine::Engine engine;
  FileBrowser_UI* ui = nullptr;
  FileBrowser_Core* core = nullptr;
  long long binds = 0;

  Browser() {
    engine::Screen::Reset();
    engine.scenes().Register("Bench", [](engine::SceneBuild&) {
      lintas::ui_kit::EventSystem();
      lintas::FileBrowserWindowDesc desc;
      desc.filters = {{"All files", {}}};
      lintas::BuildFileBrowserWindow(lintas::ui_kit::Canvas("Canvas"), desc);
    });
    engine.scenes().LoadSceneNow("Bench");
    engine.RunFrame(1.0f / 60);
    ui = FileBrowser_UI::Instance();
    core = FileBrowser_Core::Instance();
    // Every row is a copy of the template, so a listener there hears every re-bind.
    ui->_tVirtualView->_tTemplate->gameObject().GetComponent<lintas::FileBrowser_Button>()->_tOnInit.AddListener(
        [this](lintas::FileBrowser_Button&) { ++binds; });
  }
};

Browser& TheBrowser() {
  static Browser browser;
  return browser;
}

void OpenFolder(benchmark::State& state) {
  const std::string& folder = Folders().Folder(static_cast<int>(state.range(0)));
  Browser& browser = TheBrowser();
  for (auto _ : state) {
    browser.core->OpenFolder(folder);
    benchmark::DoNotOptimize(browser.ui->_tContent.data());
  }
  state.counters["entries"] = static_cast<double>(browser.ui->_tContent.size());
}

void RunLs(benchmark::State& state, const char* flags) {
  const std::string& folder = Folders().Folder(static_cast<int>(state.range(0)));
  const std::string command = std::string("ls ") + flags + " '" + folder + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
  }
}

void LsF(benchmark::State& state) { RunLs(state, "-f"); }
void LsU1(benchmark::State& state) { RunLs(state, "-U1"); }

void ScrollStep(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Browser& browser = TheBrowser();
  browser.core->OpenFolder(Folders().Folder(entries));
  lintas::VirtualView& view = *browser.ui->_tVirtualView;
  engine::RectTransform& content = *view._tScrollRect->content;
  const float viewport = view._tScrollRect->viewport->rect().height;
  const float bottom = content.rect().height - viewport;

  std::vector<double> micros;
  long long steps = 0;
  std::size_t maxLive = 0;
  long long stepBinds = 0;
  for (auto _ : state) {
    if (content.anchoredPosition.y >= bottom) {
      state.PauseTiming();
      content.anchoredPosition.y = 0.0f;
      view.CreateView(view._iTotalLength, view._tCallback);
      state.ResumeTiming();
    }
    content.anchoredPosition.y = std::min(content.anchoredPosition.y + viewport, bottom);
    const long long bindsBefore = browser.binds;
    const auto start = std::chrono::steady_clock::now();
    view.UpdateView({});
    const auto end = std::chrono::steady_clock::now();
    stepBinds += browser.binds - bindsBefore;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++steps;
    maxLive = std::max(maxLive, view._tView.size());
  }
  std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
  state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
  state.counters["rebinds_per_step"] = steps == 0 ? 0.0 : static_cast<double>(stepBinds) / static_cast<double>(steps);
  state.counters["max_live_rows"] = static_cast<double>(maxLive);
  state.counters["pool"] = view.PoolSize();
}

}  // namespace

BENCHMARK(OpenFolder)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LsF)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LsU1)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ScrollStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  engine::SetLogToStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
