/*
 * Runs the engine in an SDL window and picks one of three drivers: benchmark, script or play.
 * RunWindowed builds the window, renderer, input, platform and mixer as locals, hooks them into
 * the engine, and unhooks them once the driver returns. SIGINT and SIGTERM only set a flag, which
 * the benchmark and play loops poll between frames so that teardown still runs.
 */
#include "app/window_app.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <vector>

#include "app/render_bench.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/sdl_window_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "scenes/scene_list.h"

namespace lintas::app {
namespace {

using Clock = std::chrono::steady_clock;

// A signal handler may safely write only a few kinds of object, and volatile sig_atomic_t is one.
volatile std::sig_atomic_t gStop = 0;
void OnStop(int) { gStop = 1; }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int RunBench(engine::Engine& engine, engine::Renderer& renderer, const Options& options) {
  if (!engine.scenes().LoadSceneNow(options.benchScene)) return 2;
  // A negative count means none was given; 0 is kept and measures no frames.
  const long long frames = options.frames >= 0 ? options.frames : 600;
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(frames));
  int drawCalls = 0;
  for (long long i = 0; i < frames && !engine.quitRequested() && !gStop; ++i) {
    const Clock::time_point start = Clock::now();
    engine.RunFrame(options.frameSeconds);
    times.push_back(Seconds(Clock::now() - start));
    // Keeps the peak over the run, not the last frame's figure.
    drawCalls = std::max(drawCalls, renderer.lastFrame().drawCalls);
  }
  std::cout << FormatFigures(options.benchScene, SummariseFrames(times), drawCalls, static_cast<int>(times.size()));
  return 0;
}

int RunPlay(engine::Engine& engine, engine::SdlWindowSystem& windowSystem, const Options& options) {
  const std::string scene = options.scene.empty() ? kStartScene : options.scene;
  if (!engine.scenes().LoadSceneNow(scene)) return 2;
  const bool screenshot = !options.screenshotPath.empty();
  // A screenshot without a frame count takes one frame; without a screenshot, a negative count
  // loops until a stop or quit.
  const long long frames = screenshot && options.frames < 0 ? 1 : options.frames;
  Clock::time_point last = Clock::now();
  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (gStop || engine.quitRequested()) break;
    // Asked for before the last frame runs: with 3 frames, at frame 2. Stopping earlier means no
    // request is made.
    if (screenshot && frame == frames - 1) windowSystem.RequestScreenshot(options.screenshotPath);
    const Clock::time_point now = Clock::now();
    // Screenshots step a fixed time, so the same run gives the same picture.
    const float dt = screenshot ? options.frameSeconds : static_cast<float>(Seconds(now - last));
    last = now;
    engine.RunFrame(dt);
  }
  engine::Log("stopped after " + std::to_string(engine::Time::frameCount()) + " frames in scene '" +
              engine.scenes().activeSceneName() + "'");
  return 0;
}

}  // namespace

int RunWindowed(engine::Engine& engine, const Options& options, const std::function<int()>& runScript) {
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  const bool bench = !options.benchScene.empty();
  // Vsync would hold frame times to the display's refresh rate, so the benchmark turns it off.
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open({.vsync = !bench});
  if (!window) {
    std::cerr << "lintas: no window could be opened (see the log); try --headless\n";
    return 1;
  }
  std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create();
  if (!renderer) return 1;
  engine::RegisterStaticClass<engine::RenderSettings>();
  engine::SdlInput input({.mouseAsTouch = options.mouseAsTouch});
  engine::DesktopPlatform platform;
  platform.Install();
  engine::MixerAudioBackend mixer;
  engine::Audio::Use(&mixer);
  auto& render = engine.AddSystem<engine::RenderSystem>(*renderer);
  auto& windowSystem = engine.AddSystem<engine::SdlWindowSystem>(engine, *window, input, render);

  int code = 0;
  // A benchmark scene wins over a script, and a script over normal play.
  if (bench) {
    code = RunBench(engine, *renderer, options);
  } else if (!options.scriptPath.empty()) {
    code = runScript();
    if (!options.screenshotPath.empty()) {
      // The script has already run its frames, so one more is run to serve the request.
      windowSystem.RequestScreenshot(options.screenshotPath);
      engine.RunFrame(options.frameSeconds);
    }
  } else {
    code = RunPlay(engine, windowSystem, options);
  }
  render.SetPaused(true);  // the window goes before the engine's systems do
  // The mixer is a local, so the pointer given to Audio must be cleared before this function
  // returns.
  engine::Audio::Use(nullptr);
  engine::Platform::Use({});
  return code;
}

}  // namespace lintas::app
