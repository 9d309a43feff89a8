/*
 * Checks the Android share by the calls it makes on a recording bridge, which keeps each call with
 * its result and knows which objects are still held. Static fields are preset first, then the
 * share runs, then the tests read back the order, arguments and handles. The full sequence is 11
 * calls; a step that yields nothing must end it early with a logged reason, and either way no
 * object may stay unreleased.
 */
#include "engine/platform/android_share.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/recording_android_bridge.h"
#include "platform_test_support.h"

namespace {

using engine::AndroidCall;
using engine::AndroidCallKind;
using engine::AndroidObject;
using engine::AndroidValue;

constexpr const char* kIntent = "android.content.Intent";
// The class the share asks for its activity when the caller passes no settings, as in the first
// two tests.
constexpr const char* kActivityClass = "id.lintas.bus.LintasActivity";

// The values Android itself has in these fields.
void PresetIntentStrings(engine::RecordingAndroidBridge& bridge) {
  // A later SetStatic for the same field replaces the value given here, which the broken steps
  // rely on.
  bridge.SetStatic(kIntent, "ACTION_SEND", std::string("android.intent.action.SEND"));
  bridge.SetStatic(kIntent, "EXTRA_SUBJECT", std::string("android.intent.extra.SUBJECT"));
  bridge.SetStatic(kIntent, "EXTRA_TEXT", std::string("android.intent.extra.TEXT"));
}

// Gives an empty handle when the value holds something else, so a wrong result type fails the
// later truth check instead of throwing.
AndroidObject ObjectIn(const AndroidValue& value) {
  const AndroidObject* object = std::get_if<AndroidObject>(&value);
  return object ? *object : AndroidObject{};
}

// The size check guards the indexing below it. A failed ASSERT leaves only this helper, so the
// calling test carries on.
void ExpectCalls(const std::vector<AndroidCall>& actual, const std::vector<AndroidCall>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "call " << i << "\n  actual:   " << engine::ToText(actual[i])
                                      << "\n  expected: " << engine::ToText(expected[i]);
  }
}

TEST(AndroidShareTest, ShareThroughPlatformMakesTheIntentSequenceCallByCall) {
  engine::RecordingAndroidBridge bridge;
  PresetIntentStrings(bridge);
  engine::AndroidShareService service(bridge);
  engine::Platform::Use({.share = &service});
  const std::string text = "Please Download Nowhttps://play.google.com/store/apps/details?id=id.lintas.bus";
  engine::Platform::ShareText({.subject = "Best Game Android", .text = text});
  // Uninstalled before the first ASSERT, since a failed one returns at once and would skip it.
  engine::Platform::Use({});

  const std::vector<AndroidCall>& calls = bridge.calls();
  ASSERT_EQ(calls.size(), 11u);
  // Handles are whatever the bridge handed out; what matters is that each is used where it must.
  const AndroidObject intent = ObjectIn(calls[0].result);
  const AndroidObject activity = ObjectIn(calls[8].result);
  const AndroidObject chooser = ObjectIn(calls[9].result);
  ASSERT_TRUE(intent && activity && chooser);
  // If two handles were equal, passing the intent to startActivity in place of the chooser would
  // go unnoticed.
  EXPECT_NE(intent, activity);
  EXPECT_NE(intent, chooser);
  EXPECT_NE(activity, chooser);

  const std::string send = "android.intent.action.SEND";
  const std::string subjectKey = "android.intent.extra.SUBJECT";
  const std::string textKey = "android.intent.extra.TEXT";
  // Each row gives kind, class, object, member, arguments and result. Calls on a class leave the
  // object empty, and calls on an object leave the class empty.
  ExpectCalls(calls, {
      {AndroidCallKind::NewObject, kIntent, {}, "", {}, intent},
      {AndroidCallKind::GetStatic, kIntent, {}, "ACTION_SEND", {}, send},
      {AndroidCallKind::Call, "", intent, "setAction", {send}, {}},
      {AndroidCallKind::Call, "", intent, "setType", {std::string("text/plain")}, {}},
      {AndroidCallKind::GetStatic, kIntent, {}, "EXTRA_SUBJECT", {}, subjectKey},
      {AndroidCallKind::Call, "", intent, "putExtra", {subjectKey, std::string("Best Game Android")}, {}},
      {AndroidCallKind::GetStatic, kIntent, {}, "EXTRA_TEXT", {}, textKey},
      {AndroidCallKind::Call, "", intent, "putExtra", {textKey, text}, {}},
      {AndroidCallKind::GetStatic, kActivityClass, {}, "currentActivity", {}, activity},
      {AndroidCallKind::CallStatic, kIntent, {}, "createChooser", {intent, std::string("Share Via")}, chooser},
      {AndroidCallKind::Call, "", activity, "startActivity", {chooser}, {}},
  });
  EXPECT_TRUE(bridge.liveObjects().empty()) << "every object handed out must be released";
}

struct BrokenStep {
  const char* name;
  std::string className;
  std::string field;
  AndroidValue value;  // what the bridge gives for that field
  // Counts the failing read itself: EXTRA_SUBJECT comes after the new intent, the ACTION_SEND
  // read, setAction and setType, so it is call 5.
  std::size_t callsMade;
  const char* logged;
};

TEST(AndroidShareTest, AStepThatGivesNothingStopsTheShareReleasesAllAndSaysWhy) {
  // std::monostate stands for a field that gives no value, an empty AndroidObject for one that
  // holds null.
  const std::vector<BrokenStep> steps = {
      {"no ACTION_SEND", kIntent, "ACTION_SEND", std::monostate{}, 2, "ACTION_SEND could not be read"},
      {"no EXTRA_SUBJECT", kIntent, "EXTRA_SUBJECT", std::monostate{}, 5, "EXTRA_SUBJECT could not be read"},
      {"no EXTRA_TEXT", kIntent, "EXTRA_TEXT", std::monostate{}, 7, "EXTRA_TEXT could not be read"},
      {"null activity", kActivityClass, "currentActivity", AndroidObject{}, 9, "no current activity"},
  };
  for (const BrokenStep& step : steps) {
    SCOPED_TRACE(step.name);
    engine::RecordingAndroidBridge bridge;
    PresetIntentStrings(bridge);
    bridge.SetStatic(step.className, step.field, step.value);
    platform_test::LogCapture log;

    EXPECT_FALSE(engine::ShareTextThroughAndroid(bridge, {.subject = "s", .text = "t"}));

    EXPECT_EQ(bridge.calls().size(), step.callsMade);
    EXPECT_EQ(bridge.calls().back().member, step.field);
    EXPECT_TRUE(log.Contains(std::string("could not share: ")));
    EXPECT_TRUE(log.Contains(step.logged));
    // The intent is made before the first read, so stopping early still has to release it.
    EXPECT_TRUE(bridge.liveObjects().empty());
  }
}

TEST(AndroidShareTest, TheActivityComesFromTheConfiguredClassAndField) {
  engine::RecordingAndroidBridge bridge;
  PresetIntentStrings(bridge);
  EXPECT_TRUE(engine::ShareTextThroughAndroid(bridge, {.subject = "s", .text = "t", .chooserTitle = "Bagikan"},
                                              {.activityClass = "org.example.Main", .activityField = "instance"}));
  const std::vector<AndroidCall>& calls = bridge.calls();
  ASSERT_EQ(calls.size(), 11u);
  EXPECT_EQ(calls[8].className, "org.example.Main");
  EXPECT_EQ(calls[8].member, "instance");
  EXPECT_EQ(calls[9].args.at(1), AndroidValue(std::string("Bagikan")));
}

}  // namespace
