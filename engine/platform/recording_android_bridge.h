#pragma once
// RecordingAndroidBridge: an AndroidBridge that runs no Java and keeps every call, in order,
// so a test can check a sequence call by call and that every object was released.
//
// Answers: a static field set with SetStatic gives that value (returned as it is, an object
// included, and not counted as live); any other field gives, by type, a new object, "",
// false or 0. NewObject and calls whose result is an Object give new objects; String, Bool
// and Int results give "", false and 0; Void gives nothing. Handles count up from 1.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/android_bridge.h"

namespace engine {

enum class AndroidCallKind { GetStatic, CallStatic, NewObject, Call };

struct AndroidCall {
  AndroidCallKind kind = AndroidCallKind::Call;
  std::string className;   // empty for Call
  AndroidObject object;    // Call only
  std::string member;      // field or method name; empty for NewObject
  std::vector<AndroidValue> args;
  AndroidValue result;

  bool operator==(const AndroidCall&) const = default;
};

std::string ToText(const AndroidCall& call);

class RecordingAndroidBridge : public AndroidBridge {
 public:
  void SetStatic(const std::string& className, const std::string& field, AndroidValue value);

  AndroidValue GetStatic(const std::string& className, const std::string& field, AndroidType type) override;
  AndroidValue CallStatic(const std::string& className, const std::string& method,
                          const std::vector<AndroidValue>& args, AndroidType result) override;
  AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) override;
  AndroidValue Call(AndroidObject object, const std::string& method, const std::vector<AndroidValue>& args,
                    AndroidType result) override;
  // Releasing an object that is not live (twice, or never handed out) is logged as an error.
  void Release(AndroidObject object) override;

  const std::vector<AndroidCall>& calls() const { return calls_; }
  // Objects handed out and not yet released, in handle order.
  const std::set<std::uint32_t>& liveObjects() const { return live_; }

 private:
  AndroidValue Answer(AndroidType type);
  AndroidObject NewHandle();

  std::map<std::pair<std::string, std::string>, AndroidValue> statics_;
  std::vector<AndroidCall> calls_;
  std::set<std::uint32_t> live_;
  std::uint32_t nextHandle_ = 1;
};

}  // namespace engine
