#pragma once
// Sharing a text through Android's share sheet, made through an AndroidBridge:
//
//   intent  = new android.content.Intent()
//   intent.setAction(Intent.ACTION_SEND)
//   intent.setType("text/plain")
//   intent.putExtra(Intent.EXTRA_SUBJECT, subject)
//   intent.putExtra(Intent.EXTRA_TEXT, text)
//   activity = <activity class>.currentActivity
//   chooser = Intent.createChooser(intent, chooserTitle)
//   activity.startActivity(chooser)
//
// Each static field is read just before the call that uses it. Every object received is
// released before returning, also when a step fails. Main thread only.

#include <string>
#include <utility>

#include "engine/platform/android_bridge.h"
#include "engine/platform/share.h"

namespace engine {

struct AndroidShareDesc {
  // Our activity (a subclass of SDL's) stores itself in this public static field in onCreate.
  std::string activityClass = "id.lintas.bus.LintasActivity";
  std::string activityField = "currentActivity";
};

// True when startActivity was called. A step that gives nothing usable (no intent, a static
// string missing, no current activity, no chooser) stops the sequence there with a log line
// "could not share: ..."; no later call is made.
bool ShareTextThroughAndroid(AndroidBridge& bridge, const ShareRequest& request, const AndroidShareDesc& desc = {});

class AndroidShareService : public ShareService {
 public:
  // `bridge` must outlive this service.
  explicit AndroidShareService(AndroidBridge& bridge, AndroidShareDesc desc = {})
      : bridge_(bridge), desc_(std::move(desc)) {}
  void ShareText(const ShareRequest& request) override { ShareTextThroughAndroid(bridge_, request, desc_); }

 private:
  AndroidBridge& bridge_;
  AndroidShareDesc desc_;
};

}  // namespace engine
