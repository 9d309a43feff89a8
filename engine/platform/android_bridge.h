#pragma once
// AndroidBridge: calls from C++ into Android's Java classes and objects — a class by name, its
// static fields and methods, new objects, and methods on objects. The Android build provides
// one over JNI; RecordingAndroidBridge (recording_android_bridge.h) keeps the calls for tests.
//
// Objects are handles the bridge hands out. Each holds a reference on the Java side until it is
// given back with Release, so a caller releases every object it received, results of calls
// included.
//
// A method is found by its name and the run-time types of the arguments (a string fits a
// CharSequence parameter, an object any class it is an instance of) and called as Java
// declares it; `result` says what the caller keeps: Void drops the return value, as for
// Intent.setAction, which returns the intent again. A call that fails (no such class, field or
// method, a Java exception) is logged by the bridge and gives the empty value back.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AndroidObject {
  std::uint32_t handle = 0;  // 0 is Java's null
  explicit operator bool() const { return handle != 0; }
  bool operator==(const AndroidObject&) const = default;
};

// Nothing (void, or a failed call), a boolean, an int, a Java String, or an object.
using AndroidValue = std::variant<std::monostate, bool, int, std::string, AndroidObject>;

enum class AndroidType { Void, Bool, Int, String, Object };

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual AndroidValue GetStatic(const std::string& className, const std::string& field, AndroidType type) = 0;
  virtual AndroidValue CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<AndroidValue>& args, AndroidType result) = 0;
  // The null object when the class or a matching constructor is missing.
  virtual AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& args) = 0;
  virtual AndroidValue Call(AndroidObject object, const std::string& method, const std::vector<AndroidValue>& args,
                            AndroidType result) = 0;
  // Releasing the null object does nothing.
  virtual void Release(AndroidObject object) = 0;
};

// For log lines and test messages: nothing, true, 42, "text" (quoted), object#3, null.
std::string ToText(const AndroidValue& value);

}  // namespace engine
