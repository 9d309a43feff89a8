/*
 * Answers Android calls with preset or default values and appends a record of each to calls_, in
 * the order made. The answer is worked out first, so that the record holds a copy of what the
 * caller gets. New objects come from NewHandle, which also enters them in live_; Release takes
 * them out again and leaves no record in calls_.
 */
#include "engine/platform/recording_android_bridge.h"

#include "engine/core/log.h"

namespace engine {
namespace {

const char* KindName(AndroidCallKind kind) {
  switch (kind) {
    case AndroidCallKind::GetStatic: return "GetStatic";
    case AndroidCallKind::CallStatic: return "CallStatic";
    case AndroidCallKind::NewObject: return "NewObject";
    case AndroidCallKind::Call: return "Call";
  }
  return "?";
}

}  // namespace

// A call on an object has no class name, so the object's own text takes that place. Making an
// "a.B" without arguments reads "NewObject a.B() -> " followed by the new object.
std::string ToText(const AndroidCall& call) {
  std::string text = KindName(call.kind);
  text += ' ';
  text += call.kind == AndroidCallKind::Call ? ToText(call.object) : call.className;
  if (!call.member.empty()) text += "." + call.member;
  text += '(';
  for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? ", " : "") + ToText(call.args[i]);
  return text + ") -> " + ToText(call.result);
}

void RecordingAndroidBridge::SetStatic(const std::string& className, const std::string& field, AndroidValue value) {
  statics_[{className, field}] = std::move(value);
}

AndroidValue RecordingAndroidBridge::GetStatic(const std::string& className, const std::string& field,
                                               AndroidType type) {
  const auto preset = statics_.find({className, field});
  // A preset wins whatever `type` asks for, and the two are not compared. Answer runs only without
  // a preset, so a preset field uses up no handle.
  AndroidValue result = preset != statics_.end() ? preset->second : Answer(type);
  calls_.push_back({AndroidCallKind::GetStatic, className, {}, field, {}, result});
  return result;
}

AndroidValue RecordingAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                                const std::vector<AndroidValue>& args, AndroidType result) {
  AndroidValue answer = Answer(result);
  calls_.push_back({AndroidCallKind::CallStatic, className, {}, method, args, answer});
  return answer;
}

AndroidObject RecordingAndroidBridge::NewObject(const std::string& className, const std::vector<AndroidValue>& args) {
  const AndroidObject made = NewHandle();
  calls_.push_back({AndroidCallKind::NewObject, className, {}, {}, args, made});
  return made;
}

AndroidValue RecordingAndroidBridge::Call(AndroidObject object, const std::string& method,
                                          const std::vector<AndroidValue>& args, AndroidType result) {
  AndroidValue answer = Answer(result);
  calls_.push_back({AndroidCallKind::Call, {}, object, method, args, answer});
  return answer;
}

void RecordingAndroidBridge::Release(AndroidObject object) {
  if (!object) return;
  // erase returns how many entries it removed, so 0 means the handle was not live. An object
  // preset with SetStatic is not entered in live_ by that, so its release can end up here too.
  if (live_.erase(object.handle) == 0) {
    LogError("released Android " + ToText(object) + ", which is not live (released twice, or never handed out)");
  }
}

AndroidValue RecordingAndroidBridge::Answer(AndroidType type) {
  switch (type) {
    case AndroidType::Void: return std::monostate{};
    case AndroidType::Bool: return false;
    case AndroidType::Int: return 0;
    case AndroidType::String: return std::string();
    case AndroidType::Object: return NewHandle();
  }
  return std::monostate{};
}

// The counter only goes up, so short of a 32-bit wrap a released handle is not given to a later
// object, and a second release of it is still noticed.
AndroidObject RecordingAndroidBridge::NewHandle() {
  const AndroidObject made{nextHandle_++};
  live_.insert(made.handle);
  return made;
}

}  // namespace engine
