#pragma once
// The scenario console: runs a script of commands against the headless engine and reports
// every expectation that does not hold as `FILE:LINE: expected ..., got ...`. The commands are
// listed in DESIGN.md ("Reflection and the scenario console").

#include <functional>
#include <optional>

#include <glm/vec3.hpp>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/field_path.h"
#include "app/script_lexer.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace lintas::app {

class ScenarioConsole {
 public:
  // `out` receives failures and dumps.
  ScenarioConsole(engine::Engine& engine, std::string fileName, std::ostream& out);
  ~ScenarioConsole();
  ScenarioConsole(const ScenarioConsole&) = delete;
  ScenarioConsole& operator=(const ScenarioConsole&) = delete;

  // Runs every line; returns the number of failures (0: every expectation held).
  int Run(std::istream& script);
  int RunLine(int number, std::string_view line);
  int failures() const { return failures_; }

 private:
  using Words = std::vector<ScriptWord>;
  using Handler = void (ScenarioConsole::*)(const Words&);

  void Fail(const std::string& expected, const std::string& got);
  bool NeedWords(const Words& w, std::size_t count, const char* usage);
  void RunFrames(long long count);
  FieldNode Resolve(const std::string& path);
  // Each reports its own failure and gives nothing then.
  engine::Transform* TransformAt(const std::string& path);
  std::optional<glm::vec3> Vector3At(const Words& w, std::size_t first);

  void Dt(const Words& w);
  void Frames(const Words& w);
  void Seconds(const Words& w);
  void Load(const Words& w);
  void Prefs(const Words& w);
  void Pref(const Words& w);
  void Call(const Words& w);
  void Set(const Words& w);
  void Expect(const Words& w);
  void Axis(const Words& w);
  void Key(const Words& w);
  void Press(const Words& w);
  void Pointer(const Words& w);
  void Trigger(const Words& w);
  void Place(const Words& w);
  void Move(const Words& w);
  void Dump(const Words& w);

  void ExpectScene(const Words& w);
  void ExpectPref(const Words& w);
  void ExpectResult(const Words& w);
  void ExpectNear(const Words& w);
  void ExpectText(const Words& w);
  void ExpectFlag(const Words& w, bool active);
  void ExpectCount(const Words& w);
  void ExpectLog(const Words& w, bool present);
  void ExpectValue(const Words& w);
  void CompareValue(const engine::Value& actual, const std::string& expectedText, const std::string& what);

  engine::Engine& engine_;
  std::string fileName_;
  std::ostream& out_;
  int line_ = 0;
  int failures_ = 0;
  float frameSeconds_ = 1.0f / 60.0f;
  engine::Value lastResult_;
  bool hasResult_ = false;
  std::vector<std::string> logSinceCheck_;
  engine::LogListenerId logListener_ = 0;
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace lintas::app
