/*
 * Drives the event system with made-up presses, drags and releases and compares what the handlers
 * saw with what was expected. The fixture sets up one event system and one canvas; the tests put
 * images or buttons on that canvas and call the pointer functions in the order down, drag, up.
 * Recorders on different objects write into the fixture's one journal, so a single string shows
 * the order of events across objects. One test also feeds raw mouse and touch input and runs
 * frames, to cover the path from input to click.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "recorders.h"
#include "ui_test_support.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using ui_test::DragRecorder;
using ui_test::Journal;
using ui_test::PressRecorder;

class EventSystemTest : public ui_test::UiTest {
 protected:
  EventSystemTest() : events_(MakeEventSystem()), canvas_(MakeCanvas()) {}

  // Calling this twice on one object adds a second recorder beside the first, which the tests with
  // several handlers on one object rely on. The returned reference lets the caller set a hook
  // before the first event arrives.
  template <class R> R& Record(GameObject& object) {
    R& recorder = object.AddComponent<R>();
    recorder.journal = &journal_;
    return recorder;
  }
  // The listener keeps the pointer to the counter, so the counter has to outlive every click on
  // the button.
  engine::Button& MakeButton(const std::string& name, glm::vec2 position, int* clicks) {
    GameObject& object = MakeImage(name, canvas_, position, {100, 100});
    engine::Button& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }

  engine::EventSystem& events_;
  GameObject& canvas_;
  Journal journal_;
};

struct DragCase {
  float distance;
  const char* expected;
};

TEST_F(EventSystemTest, AMoveBeyondTheThresholdDragsInsteadOfClicking) {
  // The threshold itself still counts as a click: a move of 10 does, a move of 10.5 drags. Once a
  // drag has begun, the release sends up and then enddrag, and the click is left out.
  const DragCase cases[] = {
      {0.0f, "Pad down | Pad up | Pad click"},
      {5.0f, "Pad down | Pad up | Pad click"},
      {10.0f, "Pad down | Pad up | Pad click"},
      {10.5f, "Pad down | Pad begindrag | Pad drag | Pad up | Pad enddrag"},
      {60.0f, "Pad down | Pad begindrag | Pad drag | Pad up | Pad enddrag"},
  };
  GameObject& pad = MakeImage("Pad", canvas_, {0, 0}, {400, 400});
  Record<PressRecorder>(pad);
  Record<DragRecorder>(pad);
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.distance);
    // The same pad serves all the cases, so the lines of the previous case have to go first.
    journal_.lines.clear();
    EXPECT_TRUE(events_.PointerDown(100, 100));
    EXPECT_TRUE(events_.PointerDrag(100 + c.distance, 100));
    EXPECT_TRUE(events_.PointerUp(100 + c.distance, 100));
    EXPECT_EQ(journal_.Text(), c.expected);
  }
}

TEST_F(EventSystemTest, ADragTakenByAParentEndsThePressOnTheChild) {
  // Row covers the lower 100 pixels of List and handles presses but not drags. The press at (50,
  // 50) therefore lands on Row, while the drag goes up to List. Row gets its up before List gets
  // begindrag, unlike a pad that handles both and hears up at the release.
  GameObject& list = MakeImage("List", canvas_, {0, 0}, {400, 400});
  Record<DragRecorder>(list).hook = [](const std::string& event, PointerEventData& e) {
    // At begindrag and enddrag the checks are skipped; during each drag event the data must still
    // name the original press point and Row, though Row has already had its up.
    if (event != "drag") return;
    EXPECT_EQ(e.pressPosition, glm::vec2(50, 50));
    EXPECT_TRUE(e.dragging);
    EXPECT_EQ(e.pressObject.get()->name, "Row");
  };
  Record<PressRecorder>(MakeImage("Row", list, {0, 0}, {400, 100}));

  events_.PointerDown(50, 50);
  // This move of 40 pixels crosses the threshold, so one call yields both begindrag and drag; the
  // next call yields a drag alone.
  events_.PointerDrag(50, 90);
  events_.PointerDrag(50, 150);
  events_.PointerUp(50, 150);
  EXPECT_EQ(journal_.Text(), "Row down | Row up | List begindrag | List drag | List drag | List enddrag");
}

TEST_F(EventSystemTest, EventsCarryPositionsAndDeltas) {
  GameObject& pad = MakeImage("Pad", canvas_, {0, 0}, {400, 400});
  std::vector<std::pair<glm::vec2, glm::vec2>> seen;  // position, delta
  Record<DragRecorder>(pad).hook = [&seen](const std::string&, PointerEventData& e) {
    seen.emplace_back(e.position, e.delta);
  };
  events_.PointerDown(100, 100);
  events_.PointerDrag(130, 140);
  events_.PointerDrag(140, 140);
  events_.PointerEndDrag(150, 130);
  // In order: begindrag, drag, drag, then the drag and enddrag sent by PointerEndDrag. Events
  // raised by one call share a position and a delta, and the delta is measured from the previous
  // pointer position: (150, 130) after (140, 140) gives (10, -10).
  const std::vector<std::pair<glm::vec2, glm::vec2>> expected = {
      {{130, 140}, {30, 40}}, {{130, 140}, {30, 40}}, {{140, 140}, {10, 0}}, {{150, 130}, {10, -10}},
      {{150, 130}, {10, -10}}};
  EXPECT_EQ(seen, expected);
}

TEST_F(EventSystemTest, AReleaseOverAnotherObjectDoesNotClick) {
  // A move of 200 pixels stays below this threshold, so the missing click comes from releasing
  // over B and not from a drag.
  events_.pixelDragThreshold = 1000.0f;
  Record<PressRecorder>(MakeImage("A", canvas_, {0, 0}, {100, 100}));
  Record<PressRecorder>(MakeImage("B", canvas_, {200, 0}, {100, 100}));
  events_.PointerDown(50, 50);
  events_.PointerDrag(250, 50);
  events_.PointerUp(250, 50);
  EXPECT_EQ(journal_.Text(), "A down | A up");
}

TEST_F(EventSystemTest, AnEndedDragStaysEndedUntilThePointerIsUp) {
  GameObject& wheel = MakeImage("Wheel", canvas_, {0, 0}, {400, 400});
  Record<PressRecorder>(wheel);
  Record<DragRecorder>(wheel);

  events_.PointerDown(100, 100);
  events_.PointerEndDrag(100, 100);  // no drag yet: nothing to end
  EXPECT_EQ(journal_.Text(), "Wheel down");
  events_.PointerDrag(100, 150);
  // Ending the drag early sends a last drag at the new position and then enddrag. The pointer is
  // still down, so the following move is swallowed, and the release brings up but neither a second
  // enddrag nor a click.
  events_.PointerEndDrag(100, 160);
  events_.PointerDrag(100, 250);
  events_.PointerUp(100, 250);
  EXPECT_EQ(journal_.Text(), "Wheel down | Wheel begindrag | Wheel drag | Wheel drag | Wheel enddrag | Wheel up");

  // With the press released, a drag or an up has nothing to work on and reports false.
  EXPECT_FALSE(events_.PointerDrag(100, 100));
  EXPECT_FALSE(events_.PointerUp(100, 100));
}

TEST_F(EventSystemTest, APressSelectsASelectableAndAPressElsewhereClearsTheSelection) {
  int clicks = 0;
  engine::Button& ok = MakeButton("Ok", {0, 0}, &clicks);
  GameObject& label = engine::CreateUiObject("Label", &ok.gameObject());
  label.AddComponent<engine::Text>().text = "OK";
  MakeImage("Plain", canvas_, {200, 0}, {100, 100});
  engine::Button& off = MakeButton("Off", {400, 0}, &clicks);
  off.interactable = false;

  struct Step {
    glm::vec2 at;
    GameObject* selected;
  };
  // Ok is selected again between the other steps so that each of them has a selection to clear:
  // (250, 50) hits a plain image, (800, 500) hits nothing, and (450, 50) hits a button that is not
  // interactable.
  const Step steps[] = {{{50, 50}, &ok.gameObject()},  {{250, 50}, nullptr},  {{50, 50}, &ok.gameObject()},
                        {{800, 500}, nullptr},         {{50, 50}, &ok.gameObject()}, {{450, 50}, nullptr}};
  for (const Step& step : steps) {
    events_.PointerClick(step.at.x, step.at.y);
    EXPECT_EQ(events_.currentSelectedGameObject(), step.selected) << step.at.x << ", " << step.at.y;
  }
}

TEST_F(EventSystemTest, AButtonClickCallsItsListenersOnceFromEverySource) {
  int clicks = 0;
  MakeButton("Go", {100, 100}, &clicks);

  events_.PointerClick(150, 150);
  EXPECT_EQ(clicks, 1);

  engine::Input::FeedMousePosition({150, 150});
  // Fed input is acted on when a frame runs. The press frame leaves the count alone and the
  // release frame raises it.
  engine::Input::FeedMouseButton(0, true);
  engine_.RunFrame(1 / 60.f);
  EXPECT_EQ(clicks, 1);
  engine::Input::FeedMouseButton(0, false);
  engine_.RunFrame(1 / 60.f);
  EXPECT_EQ(clicks, 2);

  // Both phases are queued before a frame runs, so the press must not be lost when the touch has
  // already ended.
  engine::Input::FeedTouch(3, engine::TouchPhase::Began, {160, 160});
  engine::Input::FeedTouch(3, engine::TouchPhase::Ended, {160, 160});
  engine_.RunFrame(1 / 60.f);
  engine_.RunFrame(1 / 60.f);
  EXPECT_EQ(clicks, 3) << "a tap shorter than a frame";

  engine::Input::FeedTouch(4, engine::TouchPhase::Began, {120, 120});
  engine_.RunFrame(1 / 60.f);
  // The touch moves 70 pixels but stays on the button, which spans 100 to 200. The distance alone
  // turns it into a drag.
  engine::Input::FeedTouch(4, engine::TouchPhase::Moved, {190, 120});
  engine_.RunFrame(1 / 60.f);
  engine::Input::FeedTouch(4, engine::TouchPhase::Ended, {190, 120});
  engine_.RunFrame(1 / 60.f);
  EXPECT_EQ(clicks, 3) << "a touch that wandered off is a drag";

  engine::Input::FeedTouch(5, engine::TouchPhase::Began, {120, 120});
  engine::Input::FeedTouch(5, engine::TouchPhase::Canceled, {120, 120});
  engine_.RunFrame(1 / 60.f);
  engine_.RunFrame(1 / 60.f);
  EXPECT_EQ(clicks, 3) << "a cancelled touch clicks nothing";
}

TEST_F(EventSystemTest, ASwitchedOffButtonSwallowsTheClickWithoutActing) {
  int underClicks = 0, overClicks = 0, groupedClicks = 0;
  MakeButton("Under", {0, 0}, &underClicks);
  // Over has the same rect as Under and is the later sibling, so it takes the hit. Being switched
  // off, it does nothing with the click, yet the click must not fall through to Under.
  MakeButton("Over", {0, 0}, &overClicks).interactable = false;
  engine::Button& grouped = MakeButton("Grouped", {200, 0}, &groupedClicks);
  grouped.gameObject().AddComponent<engine::CanvasGroup>().interactable = false;

  events_.PointerClick(50, 50);
  events_.PointerClick(250, 50);
  EXPECT_EQ(underClicks, 0);
  EXPECT_EQ(overClicks, 0);
  EXPECT_EQ(groupedClicks, 0);

  // Turning the group back on is enough for the next click to count, which shows that the button
  // itself was never switched off.
  grouped.gameObject().GetComponent<engine::CanvasGroup>()->interactable = true;
  events_.PointerClick(250, 50);
  EXPECT_EQ(groupedClicks, 1);
}

TEST_F(EventSystemTest, HandlersMayDestroyWhatTheEventSystemIsWorkingOn) {
  GameObject& doomed = MakeImage("Doomed", canvas_, {0, 0}, {100, 100});
  Record<PressRecorder>(doomed).hook = [](const std::string& event, PointerEventData& e) {
    // The object goes away while its own down event is being delivered. The second recorder added
    // below must then stay silent, and the later up has no target, so the journal holds a single
    // line.
    if (event == "down") engine::DestroyImmediate(*e.pressObject.get());
  };
  Record<PressRecorder>(doomed);
  events_.PointerDown(50, 50);
  events_.PointerUp(50, 50);
  EXPECT_EQ(journal_.Text(), "Doomed down");

  // A click listener that destroys its own button and the panel around it.
  GameObject& panel = MakeImage("Panel", canvas_, {200, 0}, {200, 200});
  GameObject& close = MakeImage("Close", panel, {0, 0}, {100, 100});
  Record<DragRecorder>(panel);
  engine::Button& button = close.AddComponent<engine::Button>();
  // A Ref can be asked afterwards whether its object still exists; a plain reference to the
  // destroyed panel could not be.
  engine::Ref<GameObject> panelRef(panel);
  button.onClick.AddListener([panelRef] { engine::DestroyImmediate(*panelRef.get()); });
  events_.PointerClick(250, 50);
  EXPECT_FALSE(panelRef);
  EXPECT_EQ(events_.currentSelectedGameObject(), nullptr);

  // The event system itself switched off in the middle of a press.
  GameObject& off = MakeImage("Off", canvas_, {600, 0}, {100, 100});
  Record<PressRecorder>(off).hook = [this](const std::string& event, PointerEventData&) {
    // Switching the event system off drops the press in progress. Switching it on again does not
    // bring the press back, so the up returns false and Off hears nothing more.
    if (event == "down") events_.SetEnabled(false);
  };
  journal_.lines.clear();
  events_.PointerDown(650, 50);
  events_.SetEnabled(true);
  EXPECT_FALSE(events_.PointerUp(650, 50));
  EXPECT_EQ(journal_.Text(), "Off down");
}

TEST_F(EventSystemTest, HandlersCannotDriveThePointerThemselves) {
  GameObject& pad = MakeImage("Pad", canvas_, {0, 0}, {100, 100});
  // Starts as true so that the check for false also proves the hook ran.
  bool nestedResult = true;
  Record<PressRecorder>(pad).hook = [this, &nestedResult](const std::string& event, PointerEventData&) {
    // A pointer call made from inside a handler is refused with false, and the outer down, up and
    // click carry on undisturbed.
    if (event == "down") nestedResult = events_.PointerClick(10, 10);
  };
  events_.PointerClick(50, 50);
  EXPECT_FALSE(nestedResult);
  EXPECT_EQ(journal_.Text(), "Pad down | Pad up | Pad click");
}

TEST_F(EventSystemTest, TheUsedFlagIsSeenByLaterHandlersOfTheSameEventOnly) {
  GameObject& pad = MakeImage("Pad", canvas_, {0, 0}, {100, 100});
  std::vector<std::string> seen;
  Record<PressRecorder>(pad).hook = [&seen](const std::string& event, PointerEventData& e) {
    seen.push_back("first " + event + (e.used ? " used" : ""));
    // The second recorder sees the flag on down because both get the same event. By up and click
    // it is clear again, so using one event does not mark the next.
    if (event == "down") e.Use();
  };
  Record<PressRecorder>(pad).hook = [&seen](const std::string& event, PointerEventData& e) {
    seen.push_back("second " + event + (e.used ? " used" : ""));
  };
  events_.PointerDown(50, 50);
  events_.PointerUp(50, 50);
  const std::vector<std::string> expected = {"first down", "second down used", "first up", "second up",
                                             "first click", "second click"};
  EXPECT_EQ(seen, expected);
}

// ui_event.h promises this: a listener that captured Refs into the template works on the copy.
TEST_F(EventSystemTest, ListenersCapturingRefsFollowInstantiateIntoTheCopy) {
  GameObject& row = MakeImage("Row", canvas_, {0, 0}, {100, 100});
  engine::Text& label = engine::CreateUiObject("Label", &row).AddComponent<engine::Text>();
  // Keeps the label from taking the hit, so the click reaches the row's button.
  label.raycastTarget = false;
  const engine::Ref<engine::Text> labelRef(&label);
  row.AddComponent<engine::Button>().onClick.AddListener([labelRef] { labelRef->text = "clicked"; });

  GameObject& copy = engine::Instantiate(row, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &canvas_);
  // Moved clear of the template, which covers x from 0 to 100, so that the click at 250 can hit
  // the copy alone.
  ui_test::Place(copy, {200, 0}, {100, 100});
  events_.PointerClick(250, 50);
  EXPECT_EQ(copy.Find("Label")->GetComponent<engine::Text>()->text, "clicked");
  EXPECT_EQ(label.text, "");
}

}  // namespace
