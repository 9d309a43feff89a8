/*
 * Builds the process-wide services, runs the game in one of three modes and returns the exit code.
 * `RunGame` opens the log and settings store, registers systems, static classes and scenes, then
 * chooses between a window, a script and a plain headless loop. Codes are 0 for success, 1 for a
 * script that failed and 2 for a headless scene that could not be loaded; a windowed run supplies
 * its own.
 */
#include "app/game_app.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/scenario_console.h"
#include "app/window_app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/screen.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/prefs_store.h"
#include "game/game_classes.h"
#include "scenes/scene_list.h"

namespace lintas::app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

// Only sets a flag, since little else is permitted in a signal handler. The headless loop looks at
// it between frames, so the current frame is finished first.
void OnStopSignal(int) { gStopRequested = 1; }

std::unique_ptr<engine::PrefsStore> OpenPrefs(const Options& options) {
  if (options.memoryPrefs) return engine::PrefsStore::InMemory();
  const std::filesystem::path file =
      options.prefsPath.empty() ? engine::PersistentDataFolder() / "prefs.sqlite" : std::filesystem::path(options.prefsPath);
  return engine::PrefsStore::Open(file);
}

int RunScript(engine::Engine& engine, const std::string& path) {
  std::ifstream script(path);
  if (!script) {
    std::cerr << path << ":0: expected a readable scenario script, got a file that cannot be opened\n";
    return 1;
  }
  ScenarioConsole console(engine, path, std::cout);
  const int failures = console.Run(script);
  if (failures == 0) std::cout << path << ": every expectation held\n";
  else std::cout << path << ": " << failures << (failures == 1 ? " failure\n" : " failures\n");
  return failures == 0 ? 0 : 1;
}

int RunHeadless(engine::Engine& engine, const Options& options) {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // A negative `frames` means no limit, while 0 runs no frame at all.
  for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (gStopRequested || engine.quitRequested()) break;
    engine.RunFrame(options.frameSeconds);
  }
  engine::Log("stopped after " + std::to_string(engine::Time::frameCount()) + " frames in scene '" +
              engine.scenes().activeSceneName() + "'");
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  const std::filesystem::path dataFolder = engine::PersistentDataFolder();
  engine::OpenLogFile(dataFolder / "lintas.log");
  std::unique_ptr<engine::PrefsStore> prefs = OpenPrefs(options);
  // The global gets a plain pointer and `prefs` keeps ownership, so the pointer must be reset
  // before `prefs` goes out of scope.
  engine::Prefs::Use(prefs.get());

  engine::Engine engine;
  engine.AddSystem<engine::PhysicsSystem>();
  engine::RegisterStaticClass<engine::Time>();
  engine::RegisterStaticClass<engine::Screen>();
  engine::RegisterStaticClass<engine::AudioListener>();
  RegisterGameClasses();
  RegisterScenes(engine.scenes());

  int code = 0;
  if (!options.headless) {
    // The script is passed as a callback, so `RunWindowed` decides when it runs.
    code = RunWindowed(engine, options, [&] { return RunScript(engine, options.scriptPath); });
  } else if (!options.scriptPath.empty()) {
    code = RunScript(engine, options.scriptPath);
  } else {
    const std::string scene = options.scene.empty() ? kStartScene : options.scene;
    if (!engine.scenes().LoadSceneNow(scene)) code = 2;
    else code = RunHeadless(engine, options);
  }
  engine::Prefs::Use(nullptr);
  engine::CloseLogFile();
  return code;
}

}  // namespace lintas::app
