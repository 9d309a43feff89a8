/*
 * Builds and launches a share intent as a chain of bridge calls, checking each value that a later
 * step depends on. Objects received on the way go into a holder whose destructor releases them, so
 * each early return cleans up without code of its own. Failures go through one helper that logs
 * the reason and yields false.
 */
#include "engine/platform/android_share.h"

#include <optional>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kIntent = "android.content.Intent";

// Gives every object it was handed back to the bridge when the share ends, however it ends.
class HeldObjects {
 public:
  explicit HeldObjects(AndroidBridge& bridge) : bridge_(bridge) {}
  // A copy would release the same handles a second time.
  HeldObjects(const HeldObjects&) = delete;
  HeldObjects& operator=(const HeldObjects&) = delete;
  ~HeldObjects() {
    // Newest first, so the chooser goes back before the activity, and the intent last.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) bridge_.Release(*it);
  }

  // The object in `value`, kept for release; the null object when there is none.
  AndroidObject Keep(const AndroidValue& value) {
    const AndroidObject* object = std::get_if<AndroidObject>(&value);
    // Null handles and values of another type are not stored, so only real objects reach Release.
    if (!object || !*object) return {};
    held_.push_back(*object);
    return *object;
  }

 private:
  AndroidBridge& bridge_;
  std::vector<AndroidObject> held_;
};

// Returns false so that a failing step can log and leave in one statement.
bool Fail(const std::string& why) {
  LogError("could not share: " + why);
  return false;
}

// Empty when the bridge gave anything but a string, which includes its empty value for a failed
// read.
std::optional<std::string> StaticString(AndroidBridge& bridge, const char* field) {
  AndroidValue value = bridge.GetStatic(kIntent, field, AndroidType::String);
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

}  // namespace

bool ShareTextThroughAndroid(AndroidBridge& bridge, const ShareRequest& request, const AndroidShareDesc& desc) {
  // Declared before the first object is made, so it covers each return below.
  HeldObjects held(bridge);
  const AndroidObject intent = held.Keep(bridge.NewObject(kIntent, {}));
  if (!intent) return Fail("no android.content.Intent could be made");

  const std::optional<std::string> action = StaticString(bridge, "ACTION_SEND");
  if (!action) return Fail("android.content.Intent.ACTION_SEND could not be read");
  // Void drops the intent that setAction returns; otherwise there would be another handle to
  // release.
  bridge.Call(intent, "setAction", {*action}, AndroidType::Void);
  bridge.Call(intent, "setType", {std::string("text/plain")}, AndroidType::Void);

  const std::optional<std::string> subjectKey = StaticString(bridge, "EXTRA_SUBJECT");
  if (!subjectKey) return Fail("android.content.Intent.EXTRA_SUBJECT could not be read");
  bridge.Call(intent, "putExtra", {*subjectKey, request.subject}, AndroidType::Void);
  const std::optional<std::string> textKey = StaticString(bridge, "EXTRA_TEXT");
  if (!textKey) return Fail("android.content.Intent.EXTRA_TEXT could not be read");
  bridge.Call(intent, "putExtra", {*textKey, request.text}, AndroidType::Void);

  const AndroidObject activity =
      held.Keep(bridge.GetStatic(desc.activityClass, desc.activityField, AndroidType::Object));
  if (!activity) return Fail("there is no current activity in " + desc.activityClass + "." + desc.activityField);
  const AndroidObject chooser =
      held.Keep(bridge.CallStatic(kIntent, "createChooser", {intent, request.chooserTitle}, AndroidType::Object));
  if (!chooser) return Fail("android.content.Intent.createChooser gave no chooser");
  bridge.Call(activity, "startActivity", {chooser}, AndroidType::Void);
  // Void calls give an empty value whether or not they worked, so true means only that the launch
  // was requested.
  return true;
}

}  // namespace engine
