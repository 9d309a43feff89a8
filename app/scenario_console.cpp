/*
 * Runs a scenario script line by line against a live engine and reports each unmet expectation
 * with its file and line. `RunLine` splits a line into words and looks the first one up in
 * `handlers_`; the handler checks its own words, resolves field paths and acts or compares.
 * Problems go through `Fail`, which counts and prints but doesn't stop the script, so one run can
 * report several. Game time moves only in handlers that call `RunFrames`; other commands act
 * between frames. State carried between lines includes the frame time, the last call's result and
 * the log lines gathered since the last log check.
 */
#include "app/scenario_console.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/trigger_contact.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_object.h"

namespace lintas::app {
namespace {

using engine::Value;
using engine::ValueKind;

// Accepts a number only if it fills the whole word, so `5s` and an empty word give nothing instead
// of 5 or 0.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(const std::string& text) { return engine::JsonQuote(text); }

// Strings are quoted in messages so that spaces and empty text can be seen.
std::string Shown(const Value& v) { return v.kind == ValueKind::String ? Quoted(v.text) : v.ToText(); }

// Floats compare within 1e-4 of the expected value's size, as `expect pref ... float` does.
bool NearlyEqual(double a, double b) { return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(b)); }

}  // namespace

ScenarioConsole::ScenarioConsole(engine::Engine& engine, std::string fileName, std::ostream& out)
    : engine_(engine), fileName_(std::move(fileName)), out_(out) {
  // The listener captures `this`, so the destructor has to unsubscribe it before the console goes
  // away. It gathers messages from construction on, so the first log check also covers those
  // logged before the script's first line.
  logListener_ = engine::SubscribeLog([this](const engine::LogMessage& m) { logSinceCheck_.push_back(m.text); });
  handlers_ = {
      {"dt", &ScenarioConsole::Dt},         {"frames", &ScenarioConsole::Frames},
      {"seconds", &ScenarioConsole::Seconds}, {"load", &ScenarioConsole::Load},
      {"prefs", &ScenarioConsole::Prefs},   {"pref", &ScenarioConsole::Pref},
      {"call", &ScenarioConsole::Call},     {"set", &ScenarioConsole::Set},
      {"expect", &ScenarioConsole::Expect}, {"axis", &ScenarioConsole::Axis},
      {"key", &ScenarioConsole::Key},       {"press", &ScenarioConsole::Press},
      {"pointer", &ScenarioConsole::Pointer}, {"trigger", &ScenarioConsole::Trigger},
      {"place", &ScenarioConsole::Place},   {"move", &ScenarioConsole::Move},
      {"dump", &ScenarioConsole::Dump},
  };
}

ScenarioConsole::~ScenarioConsole() { engine::UnsubscribeLog(logListener_); }

// Returns the total number of failures. Lines are numbered from 1, and blank ones count too, so
// that reports match the script file.
int ScenarioConsole::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) RunLine(++number, line);
  return failures_;
}

// Returns the failures so far, not just this line's. `line_` is stored first because `Fail` takes
// the line number from it.
int ScenarioConsole::RunLine(int number, std::string_view text) {
  line_ = number;
  std::string error;
  auto words = SplitScriptLine(text, &error);
  if (!words) {
    Fail("a line of words", error);
    return failures_;
  }
  if (words->empty()) return failures_;
  auto handler = handlers_.find((*words)[0].text);
  if (handler == handlers_.end()) {
    Fail("a command (dt, frames, seconds, load, prefs, pref, call, set, expect, axis, key, press, pointer, trigger, place, move, dump)",
         Quoted((*words)[0].text));
    return failures_;
  }
  (this->*handler->second)(*words);
  return failures_;
}

void ScenarioConsole::Fail(const std::string& expected, const std::string& got) {
  ++failures_;
  out_ << fileName_ << ':' << line_ << ": expected " << expected << ", got " << got << std::endl;
}

// Sets a minimum only: further words are ignored unless the handler looks at them. A handler must
// return when this is false, because it goes on to read `w` by index without further checks.
bool ScenarioConsole::NeedWords(const Words& w, std::size_t count, const char* usage) {
  if (w.size() >= count) return true;
  Fail(std::string("'") + usage + "'", std::to_string(w.size()) + " words");
  return false;
}

// Stops early once the game has asked to quit; later `frames` lines then run nothing, while other
// commands still execute.
void ScenarioConsole::RunFrames(long long count) {
  for (long long i = 0; i < count && !engine_.quitRequested(); ++i) engine_.RunFrame(frameSeconds_);
}

// Reports the failure itself, so callers only test `found()` and return; calling `Fail` again
// would count one mistake twice.
FieldNode ScenarioConsole::Resolve(const std::string& path) {
  FieldNode node = ResolvePath(path);
  if (!node.found()) Fail(path + " to exist", node.error);
  return node;
}

// ---- time ----

void ScenarioConsole::Dt(const Words& w) {
  if (!NeedWords(w, 2, "dt SECONDS")) return;
  auto seconds = ParseNumber(w[1].text);
  if (!seconds || *seconds <= 0) return Fail("a frame time above 0 seconds", Quoted(w[1].text));
  frameSeconds_ = static_cast<float>(*seconds);
}

void ScenarioConsole::Frames(const Words& w) {
  if (!NeedWords(w, 2, "frames N")) return;
  auto count = ParseNumber(w[1].text);
  // Counts are parsed as floating point, so the floor test is what turns away 2.5 frames.
  if (!count || *count < 0 || *count != std::floor(*count)) return Fail("a whole number of frames", Quoted(w[1].text));
  RunFrames(static_cast<long long>(*count));
}

void ScenarioConsole::Seconds(const Words& w) {
  if (!NeedWords(w, 2, "seconds S")) return;
  auto seconds = ParseNumber(w[1].text);
  if (!seconds || *seconds < 0) return Fail("a number of seconds", Quoted(w[1].text));
  // The small allowance keeps 2.5 / 0.02 from becoming 126 frames through rounding.
  RunFrames(static_cast<long long>(std::ceil(*seconds / frameSeconds_ - 1e-6)));
}

void ScenarioConsole::Load(const Words& w) {
  if (!NeedWords(w, 2, "load SCENE")) return;
  if (!engine_.scenes().LoadSceneNow(w[1].text)) return Fail("a registered scene", Quoted(w[1].text));
  // One frame follows a successful load, so later lines see the scene after it has run once.
  RunFrames(1);
}

// ---- settings store ----

void ScenarioConsole::Prefs(const Words& w) {
  if (w.size() != 2 || w[1].text != "clear") return Fail("'prefs clear'", std::to_string(w.size()) + " words");
  engine::Prefs::DeleteAll();
}

void ScenarioConsole::Pref(const Words& w) {
  if (!NeedWords(w, 4, "pref int|float|string KEY VALUE")) return;
  const std::string& type = w[1].text;
  const std::string& key = w[2].text;
  const std::string& text = w[3].text;
  // Strings are stored before any number parsing, so `pref string KEY 12` keeps the text `12`.
  if (type == "string") return engine::Prefs::SetString(key, text);
  auto number = ParseNumber(text);
  if (!number) return Fail("a number for " + key, Quoted(text));
  if (type == "int") {
    if (*number != std::floor(*number) || std::abs(*number) > 2147483648.0) return Fail("a 32-bit integer", Quoted(text));
    return engine::Prefs::SetInt(key, static_cast<int>(*number));
  }
  if (type == "float") return engine::Prefs::SetFloat(key, static_cast<float>(*number));
  Fail("int, float or string", Quoted(type));
}

void ScenarioConsole::ExpectPref(const Words& w) {
  if (!NeedWords(w, 4, "expect pref KEY int|float|string VALUE, or expect pref KEY absent")) return;
  const std::string& key = w[2].text;
  const std::string& type = w[3].text;
  const bool present = engine::Prefs::HasKey(key);
  // `absent` takes no value, so it is settled before the fifth word is required.
  if (type == "absent") {
    if (present) Fail("no key " + Quoted(key), "one");
    return;
  }
  if (!NeedWords(w, 5, "expect pref KEY TYPE VALUE")) return;
  const std::string& expected = w[4].text;
  if (!present) return Fail(Quoted(key) + " = " + expected, "no such key");
  if (type == "string") {
    // Two different defaults tell "a string" from "a key of another type".
    const std::string a = engine::Prefs::GetString(key, "\x01");
    if (a == "\x01" && engine::Prefs::GetString(key, "\x02") == "\x02") return Fail(Quoted(key) + " as a string", "another type");
    if (a != expected) Fail(Quoted(key) + " = " + Quoted(expected), Quoted(a));
    return;
  }
  auto number = ParseNumber(expected);
  if (!number) return Fail("a number to compare " + key + " with", Quoted(expected));
  if (type == "int") {
    // A stored 1 also equals the first default, so the key is read again with 2: a real 1 comes
    // back as 1, while a key of another type gives back each default in turn.
    const int a = engine::Prefs::GetInt(key, 1);
    if (a == 1 && engine::Prefs::GetInt(key, 2) == 2) return Fail(Quoted(key) + " as an int", "another type");
    // The comparison is made in double, so an expected 2.5 fails against any int rather than being
    // truncated to 2.
    if (a != *number) Fail(Quoted(key) + " = " + expected, std::to_string(a));
    return;
  }
  if (type == "float") {
    const float a = engine::Prefs::GetFloat(key, 1.5f);
    if (a == 1.5f && engine::Prefs::GetFloat(key, 2.5f) == 2.5f) return Fail(Quoted(key) + " as a float", "another type");
    if (std::abs(a - *number) > 1e-4) Fail(Quoted(key) + " = " + expected, Value::Float(a).ToText());
    return;
  }
  Fail("int, float, string or absent", Quoted(type));
}

// ---- operations and fields ----

void ScenarioConsole::Call(const Words& w) {
  if (!NeedWords(w, 3, "call TARGET OPERATION [ARGS]")) return;
  FieldNode target = Resolve(w[1].text);
  if (!target.found()) return;
  if (target.kind != FieldNode::Kind::Component && target.kind != FieldNode::Kind::StaticClass) {
    return Fail(w[1].text + " to be a component or class", "a field");
  }
  const engine::OpInfo* op = target.classInfo->FindOp(w[2].text);
  if (!op) return Fail(target.classInfo->name() + " to have an operation " + Quoted(w[2].text), "none");
  const std::size_t given = w.size() - 3;
  if (given != op->params.size()) {
    return Fail(std::to_string(op->params.size()) + " arguments for " + op->name, std::to_string(given));
  }
  // All arguments are converted to the operation's parameter types before it is invoked, so a bad
  // one means no call, and the previous result stays in place for `expect result`.
  std::vector<Value> args;
  for (std::size_t i = 0; i < given; ++i) {
    auto value = engine::ParseValue(w[3 + i].text, op->params[i].kind, op->params[i].enumNames);
    if (!value) return Fail("argument " + std::to_string(i + 1) + " of " + op->name + " to fit its type", Quoted(w[3 + i].text));
    args.push_back(*value);
  }
  // For a static class `component` is null, so the operation is invoked without an instance.
  lastResult_ = op->invoke(target.component, args);
  hasResult_ = true;
}

void ScenarioConsole::ExpectResult(const Words& w) {
  if (!NeedWords(w, 3, "expect result VALUE")) return;
  if (!hasResult_) return Fail("a call before 'expect result'", "none");
  CompareValue(lastResult_, w[2].text, "the result");
}

// The field's own kind decides how the word is read. Computed targets such as `.count` can be
// resolved, but `WriteNode` refuses them, so they end in the same message as a value that doesn't
// fit.
void ScenarioConsole::Set(const Words& w) {
  if (!NeedWords(w, 3, "set TARGET.FIELD VALUE")) return;
  FieldNode node = Resolve(w[1].text);
  if (!node.found()) return;
  const engine::EnumNames* names = nullptr;
  const ValueKind kind = NodeKind(node, &names);
  auto value = engine::ParseValue(w[2].text, kind, names);
  if (!value || !WriteNode(node, *value)) return Fail(w[1].text + " to take " + Quoted(w[2].text), "a value it cannot take");
}

// Reads the expected word as the kind of the actual value, so the same `1` can be compared with a
// float or a string. References are matched by text instead: `null`, the shown form, or the name
// of the referenced object. That is why a failed parse is looked at only after them.
void ScenarioConsole::CompareValue(const Value& actual, const std::string& expectedText, const std::string& what) {
  auto expected = engine::ParseValue(expectedText, actual.kind, actual.enumNames);
  if (actual.kind == ValueKind::Reference) {
    const std::string shown = actual.ToText();
    const bool same = expectedText == "null" ? !actual.ref.Object() : shown == expectedText || (actual.ref.Object() && actual.ref.Object()->name == expectedText);
    if (!same) Fail(what + " " + expectedText, shown);
    return;
  }
  if (!expected) return Fail(what + " " + expectedText, Shown(actual) + " (which cannot be compared with that)");
  bool same = false;
  switch (actual.kind) {
    // The allowance grows with the expected value: 200 accepts up to 0.02 either way, and anything
    // up to 1 accepts 0.0001.
    case ValueKind::Float: same = NearlyEqual(actual.real, expected->real); break;
    case ValueKind::Vector:
    case ValueKind::Colour:
      // Sizes must agree before components are compared, and the loop ends at the first one that
      // differs.
      same = actual.vectorSize == expected->vectorSize;
      for (int i = 0; same && i < actual.vectorSize; ++i) same = NearlyEqual(actual.vector[i], expected->vector[i]);
      break;
    case ValueKind::String: same = actual.text == expected->text; break;
    case ValueKind::Bool: same = actual.boolean == expected->boolean; break;
    default: same = actual.integer == expected->integer; break;
  }
  if (!same) Fail(what + " " + (actual.kind == ValueKind::String ? Quoted(expectedText) : expectedText), Shown(actual));
}

void ScenarioConsole::ExpectValue(const Words& w) {
  if (!NeedWords(w, 3, "expect TARGET.FIELD VALUE")) return;
  FieldNode node = Resolve(w[1].text);
  if (!node.found()) return;
  auto value = ReadNode(node);
  if (!value) return Fail(w[1].text + " to be a single value", "a list, record or component (use dump)");
  CompareValue(*value, w[2].text, w[1].text);
}

void ScenarioConsole::ExpectNear(const Words& w) {
  if (!NeedWords(w, 5, "expect near TARGET.FIELD VALUE TOLERANCE")) return;
  auto expected = ParseNumber(w[3].text);
  auto tolerance = ParseNumber(w[4].text);
  if (!expected || !tolerance) return Fail("numbers for the value and tolerance", Quoted(w[3].text + " " + w[4].text));
  FieldNode node = Resolve(w[2].text);
  if (!node.found()) return;
  auto value = ReadNode(node);
  auto number = value ? value->AsNumber() : std::nullopt;
  if (!number) return Fail(w[2].text + " to be a number", value ? Shown(*value) : "no value");
  // The tolerance is absolute and its edge passes: 1.5 with 0.5 accepts 1.0 to 2.0.
  if (std::abs(*number - *expected) > *tolerance) {
    Fail(w[2].text + " within " + w[4].text + " of " + w[3].text, value->ToText());
  }
}

void ScenarioConsole::ExpectText(const Words& w) {
  if (!NeedWords(w, 4, "expect text TARGET.FIELD \"TEXT\"")) return;
  FieldNode node = Resolve(w[2].text);
  if (!node.found()) return;
  auto value = ReadNode(node);
  if (value && value->kind == ValueKind::Reference) {
    engine::GameObject* object = value->ref.Object();
    if (!object) return Fail(w[2].text + " to point at an object", "an empty reference");
    // The path is resolved again with `.text` added, so `Panel.label` becomes `Panel.label.text`
    // and finds the first string `text` on the referenced object.
    node = ResolvePath(w[2].text + ".text");
    if (!node.found()) return Fail(w[2].text + " to have a text", node.error);
    value = ReadNode(node);
  }
  if (!value || value->kind != ValueKind::String) return Fail(w[2].text + " to be a text", value ? Shown(*value) : "no value");
  if (value->text != w[3].text) Fail(w[2].text + " " + Quoted(w[3].text), Quoted(value->text));
}

// The two forms treat a path that doesn't resolve differently: for `exists` it counts as false, so
// `expect exists Door#3 false` can pass, while for `active` it is a failure. `ResolvePath` is
// called directly for this reason, since `Resolve` would report a failure by itself.
void ScenarioConsole::ExpectFlag(const Words& w, bool active) {
  const char* word = active ? "active" : "exists";
  if (!NeedWords(w, 4, active ? "expect active TARGET true|false" : "expect exists TARGET true|false")) return;
  auto wanted = engine::ParseValue(w[3].text, ValueKind::Bool);
  if (!wanted) return Fail("true or false", Quoted(w[3].text));
  FieldNode node = ResolvePath(w[2].text);
  bool actual = false;
  if (!node.found()) {
    if (active) return Fail(w[2].text + " to exist", node.error);
  } else {
    // Asking for the `.active` or `.exists` member lets a component and a reference field be
    // handled alike.
    FieldNode flag = ResolvePath(w[2].text + "." + word);
    auto value = flag.found() ? ReadNode(flag) : std::nullopt;
    if (!value || value->kind != ValueKind::Bool) return Fail(w[2].text + " to be an object or reference", flag.error);
    actual = value->boolean;
  }
  if (actual != wanted->boolean) Fail(std::string(word) + " " + w[2].text + " " + w[3].text, actual ? "true" : "false");
}

void ScenarioConsole::ExpectCount(const Words& w) {
  if (!NeedWords(w, 4, "expect count TYPE N")) return;
  auto expected = ParseNumber(w[3].text);
  if (!expected) return Fail("a count", Quoted(w[3].text));
  long long count = 0;
  // Counts components, not objects, so an object with two of the type adds 2 although `Type#k`
  // numbers it once.
  for (engine::GameObject* object : engine::World::Current()->ObjectsInHierarchyOrder()) {
    for (const auto& c : object->components()) {
      if (c && c->classInfo().name() == w[2].text) ++count;
    }
  }
  if (count != *expected) Fail(w[3].text + " " + w[2].text, std::to_string(count));
}

// Matches a whole log message, not a part of it. The list is emptied whichever way the check goes,
// so each check covers only messages logged since the previous one: two texts logged in the same
// frame can't be found by two checks in a row.
void ScenarioConsole::ExpectLog(const Words& w, bool present) {
  if (!NeedWords(w, 3, present ? "expect log \"TEXT\"" : "expect nolog \"TEXT\"")) return;
  const bool seen = std::find(logSinceCheck_.begin(), logSinceCheck_.end(), w[2].text) != logSinceCheck_.end();
  logSinceCheck_.clear();
  if (seen != present) Fail((present ? "a log line " : "no log line ") + Quoted(w[2].text), seen ? "one" : "none");
}

void ScenarioConsole::ExpectScene(const Words& w) {
  if (!NeedWords(w, 3, "expect scene NAME")) return;
  const std::string& active = engine_.scenes().activeSceneName();
  if (active != w[2].text) Fail("scene " + w[2].text, active.empty() ? "none" : active);
}

// A second word that isn't one of these is taken as a field path and compared with the third word.
void ScenarioConsole::Expect(const Words& w) {
  if (!NeedWords(w, 2, "expect ...")) return;
  const std::string& what = w[1].text;
  if (what == "scene") return ExpectScene(w);
  if (what == "pref") return ExpectPref(w);
  if (what == "result") return ExpectResult(w);
  if (what == "near") return ExpectNear(w);
  if (what == "text") return ExpectText(w);
  if (what == "active") return ExpectFlag(w, true);
  if (what == "exists") return ExpectFlag(w, false);
  if (what == "count") return ExpectCount(w);
  if (what == "log") return ExpectLog(w, true);
  if (what == "nolog") return ExpectLog(w, false);
  ExpectValue(w);
}

// ---- input ----

void ScenarioConsole::Axis(const Words& w) {
  if (!NeedWords(w, 3, "axis NAME VALUE")) return;
  auto value = ParseNumber(w[2].text);
  if (!value) return Fail("a number for the axis", Quoted(w[2].text));
  engine::VirtualInput::SetAxis(w[1].text, static_cast<float>(*value));
}

// Only feeds the event and runs no frame, so game code gets to react when a later line runs some.
void ScenarioConsole::Key(const Words& w) {
  if (!NeedWords(w, 3, "key down|up KEY")) return;
  auto key = engine::KeyFromName(w[2].text);
  if (!key) return Fail("a key name (Return, Space, Escape, A, LeftArrow, F11, ...)", Quoted(w[2].text));
  if (w[1].text != "down" && w[1].text != "up") return Fail("down or up", Quoted(w[1].text));
  engine::Input::FeedKey(*key, w[1].text == "down");
}

void ScenarioConsole::Press(const Words& w) {
  if (!NeedWords(w, 2, "press KEY")) return;
  auto key = engine::KeyFromName(w[1].text);
  if (!key) return Fail("a key name (Return, Space, Escape, A, LeftArrow, F11, ...)", Quoted(w[1].text));
  engine::Input::FeedKey(*key, true);
  // The frame between the two events lets the game see the key held. The release comes after it
  // and waits for the next frame, run by a later line.
  RunFrames(1);
  engine::Input::FeedKey(*key, false);
}

// `pointer down|drag|enddrag|up|click X Y`, or `pointer ACTION on TARGET.FIELD DX DY`: at the
// centre of that object's rect plus the offset. Pixels, origin bottom-left, y up.
void ScenarioConsole::Pointer(const Words& w) {
  if (!NeedWords(w, 4, "pointer down|drag|enddrag|up|click X Y")) return;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return Fail("an EventSystem in the scene", "none");
  glm::vec2 at{0.0f};
  // `numbers` is the position of the first coordinate word: 2 in the plain form and 4 after `on
  // TARGET`.
  std::size_t numbers = 2;
  if (w[2].text == "on") {
    if (!NeedWords(w, 6, "pointer ACTION on TARGET DX DY")) return;
    FieldNode node = Resolve(w[3].text);
    if (!node.found()) return;
    engine::GameObject* object = NodeObject(node);
    auto centre = object ? engine::ScreenCentreOf(*object) : std::nullopt;
    if (!centre) return Fail(w[3].text + " to be a UI object", "no rect");
    at = *centre;
    numbers = 4;
  }
  for (int i = 0; i < 2; ++i) {
    auto n = ParseNumber(w[numbers + i].text);
    if (!n) return Fail("a pixel coordinate", Quoted(w[numbers + i].text));
    // Adds to the start point, which is zero in the plain form. With a centre of (400, 300), `10
    // -5` gives (410, 295).
    at[i] += static_cast<float>(*n);
  }
  const std::string& action = w[1].text;
  if (action == "down") events->PointerDown(at.x, at.y);
  else if (action == "drag") events->PointerDrag(at.x, at.y);
  else if (action == "enddrag") events->PointerEndDrag(at.x, at.y);
  else if (action == "up") events->PointerUp(at.x, at.y);
  else if (action == "click") events->PointerClick(at.x, at.y);
  else Fail("down, drag, enddrag, up or click", Quoted(action));
}

// `trigger enter|stay|exit TARGET tag=TAG name=NAME`: a contact delivered at once to the
// components of TARGET's object, from a stand-in collider with that tag and object name.
void ScenarioConsole::Trigger(const Words& w) {
  if (!NeedWords(w, 3, "trigger enter|stay|exit TARGET [tag=TAG] [name=NAME]")) return;
  const std::string& action = w[1].text;
  engine::TriggerPhase phase;
  if (action == "enter") phase = engine::TriggerPhase::Enter;
  else if (action == "stay") phase = engine::TriggerPhase::Stay;
  else if (action == "exit") phase = engine::TriggerPhase::Exit;
  else return Fail("enter, stay or exit", Quoted(action));
  // These stand when the line leaves them out; the optional words may come in either order.
  std::string tag = "Untagged", name = "Collider";
  for (std::size_t i = 3; i < w.size(); ++i) {
    const std::string& word = w[i].text;
    // The prefix is cut off by its length, so `tag=` alone sets an empty tag.
    if (word.starts_with("tag=")) tag = word.substr(4);
    else if (word.starts_with("name=")) name = word.substr(5);
    else return Fail("tag=TAG or name=NAME", Quoted(word));
  }
  FieldNode node = Resolve(w[2].text);
  if (!node.found()) return;
  engine::GameObject* object = NodeObject(node);
  if (!object) return Fail(w[2].text + " to be an object", "no object");
  engine::InjectTriggerContact(*object, phase, tag, name);
}

// ---- transforms ----

void ScenarioConsole::Place(const Words& w) {
  // Five words are required so that `Vector3At` can read indexes 2 to 4. The yaw at index 5 is
  // optional, and without it the rotation is left alone.
  if (!NeedWords(w, 5, "place TARGET X Y Z [YAW]")) return;
  engine::Transform* transform = TransformAt(w[1].text);
  auto position = transform ? Vector3At(w, 2) : std::nullopt;
  if (!position) return;
  transform->SetPosition(*position);
  if (w.size() >= 6) {
    auto yaw = ParseNumber(w[5].text);
    if (!yaw) return Fail("a yaw in degrees", Quoted(w[5].text));
    transform->SetRotation(engine::QuatFromEuler({0.0f, static_cast<float>(*yaw), 0.0f}));
  }
}

// Unlike `place`, takes an offset from the current position; both act at once, without running a
// frame.
void ScenarioConsole::Move(const Words& w) {
  if (!NeedWords(w, 5, "move TARGET DX DY DZ")) return;
  engine::Transform* transform = TransformAt(w[1].text);
  auto offset = transform ? Vector3At(w, 2) : std::nullopt;
  if (!offset) return;
  transform->SetPosition(transform->position() + *offset);
}

// Gives the transform of the object behind a path, following a reference field to the object it
// points at. Null means the failure has already been reported.
engine::Transform* ScenarioConsole::TransformAt(const std::string& path) {
  FieldNode node = Resolve(path);
  if (!node.found()) return nullptr;
  engine::GameObject* object = NodeObject(node);
  if (!object) Fail(path + " to be an object", "no object");
  return object ? &object->transform() : nullptr;
}

// The caller must have checked that `w` has at least `first + 3` words. Nothing is returned unless
// all three parse, so a half-read vector can't move an object.
std::optional<glm::vec3> ScenarioConsole::Vector3At(const Words& w, std::size_t first) {
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    auto n = ParseNumber(w[first + i].text);
    if (!n) {
      Fail("a number in world units", Quoted(w[first + i].text));
      return std::nullopt;
    }
    v[i] = static_cast<float>(*n);
  }
  return v;
}

void ScenarioConsole::Dump(const Words& w) {
  if (!NeedWords(w, 2, "dump TARGET")) return;
  FieldNode node = Resolve(w[1].text);
  if (!node.found()) return;
  // Goes to the same stream as the failures, so dumps and failures appear in script order.
  out_ << DumpJson(node) << std::endl;
}

}  // namespace lintas::app
