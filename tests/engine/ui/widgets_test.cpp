/*
 * Drives the toggle, input field, dropdown and slider the way a user would, with pointer events
 * and fed text or keys, and checks both their state and what they report. WidgetTest supplies the
 * event system and the canvas, and the fixtures derived from it add one wired-up widget and a
 * record of its callbacks. Comparing that whole record at the end of a step catches extra or
 * misordered notifications as well as lost ones. Pointer events act at once, while text and keys
 * wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace {

using engine::GameObject;

// Builds events_ and canvas_ in declaration order, after the base class has made engine_.
class WidgetTest : public ui_test::UiTest {
 protected:
  WidgetTest() : events_(MakeEventSystem()), canvas_(MakeCanvas()) {}

  void Frame() { engine_.RunFrame(1 / 60.f); }

  engine::EventSystem& events_;
  GameObject& canvas_;
};

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsEveryChange) {
  GameObject& object = MakeImage("Sound", canvas_, {0, 0}, {100, 100});
  engine::Toggle& toggle = object.AddComponent<engine::Toggle>();
  GameObject& check = MakeImage("Check", object, {10, 10}, {80, 80});
  // The check mark covers the middle of the toggle, where the clicks land. It is taken out of
  // raycasts so that they reach the toggle itself.
  check.GetComponent<engine::Image>()->raycastTarget = false;
  toggle.graphic = engine::Ref<engine::Graphic>(check.GetComponent<engine::Image>());
  std::vector<bool> reported;
  toggle.onValueChanged.AddListener([&reported](bool on) { reported.push_back(on); });

  events_.PointerClick(50, 50);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.GetComponent<engine::Image>()->enabled());
  events_.PointerClick(50, 50);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.GetComponent<engine::Image>()->enabled());
  // None of the next three steps adds a report: the value is already false, the second setter is
  // silent, and a toggle that is not interactable ignores the click.
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  toggle.interactable = false;
  events_.PointerClick(50, 50);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

// Joins an input field to the text that displays it and logs its three events in one list, so the
// tests can check their order against each other. "Elsewhere" is a second target to click on,
// which takes the selection away from the field.
class InputFieldTest : public WidgetTest {
 protected:
  InputFieldTest() {
    GameObject& object = MakeImage("Name", canvas_, {0, 0}, {300, 40});
    field_ = &object.AddComponent<engine::InputField>();
    GameObject& shown = engine::CreateUiObject("Text", &object);
    field_->textComponent = engine::Ref<engine::Text>(&shown.AddComponent<engine::Text>());
    MakeImage("Elsewhere", canvas_, {0, 200}, {300, 40});
    field_->onValueChanged.AddListener([this](const std::string& t) { log_.push_back("changed " + t); });
    field_->onEndEdit.AddListener([this](const std::string& t) { log_.push_back("end " + t); });
    field_->onSubmit.AddListener([this](const std::string& t) { log_.push_back("submit " + t); });
  }
  // Text is fed to the event system as a whole and delivered by the frame that follows, so one
  // call gives at most one "changed" entry.
  void Type(const std::string& text) {
    engine::EventSystem::FeedText(text);
    Frame();
  }
  // Press and release get a frame each, so the key is seen going down and is up again before the
  // next step.
  void Press(engine::KeyCode key) {
    engine::Input::FeedKey(key, true);
    Frame();
    engine::Input::FeedKey(key, false);
    Frame();
  }

  engine::InputField* field_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(InputFieldTest, TypingGoesToTheFieldOnlyWhileItIsFocused) {
  Type("ignored");
  EXPECT_EQ(field_->text(), "");
  events_.PointerClick(50, 20);
  ASSERT_TRUE(field_->isFocused());
  // The tab is dropped, which leaves "jalan ".
  Type("jal\tan ");
  Type("\xC3\xA9");  // é: two bytes, one character
  EXPECT_EQ(field_->text(), "jalan \xC3\xA9");
  EXPECT_EQ(field_->textComponent->text, "jalan \xC3\xA9");
  Press(engine::KeyCode::Backspace);
  // Backspace removes the whole two-byte character, not just its last byte.
  EXPECT_EQ(field_->text(), "jalan ");
  field_->characterLimit = 7;
  // Six characters are there already, so a limit of 7 lets in only the "r".
  Type("raya");
  EXPECT_EQ(field_->text(), "jalan r");
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsTheEditLosingTheSelectionOnlyEnds) {
  events_.PointerClick(50, 20);
  Type("foto");
  Press(engine::KeyCode::Return);
  EXPECT_FALSE(field_->isFocused());
  // Return ends the edit but keeps the field selected, so focus and selection are separate states.
  EXPECT_EQ(events_.currentSelectedGameObject(), &field_->gameObject());
  EXPECT_EQ(log_, (std::vector<std::string>{"changed foto", "submit foto", "end foto"}));

  log_.clear();
  Type("x");  // not focused after Return
  events_.PointerClick(50, 20);
  // Clicking the field again resumes the edit with the typed text going at the end: "foto" becomes
  // "fotos".
  Type("s");
  events_.PointerClick(50, 220);
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(log_, (std::vector<std::string>{"changed fotos", "end fotos"}));

  log_.clear();
  events_.PointerClick(50, 20);
  Type("!!");
  // Escape restores the text from the start of this edit, not an empty field. The restoring is
  // itself a change, so it is reported before the end.
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(field_->text(), "fotos");
  EXPECT_EQ(log_, (std::vector<std::string>{"changed fotos!!", "changed fotos", "end fotos"}));
}

// A dropdown with three options and a caption, recording each reported index. The caption lies on
// top of the dropdown, so it is kept out of raycasts and leaves the clicks to it.
class DropdownTest : public WidgetTest {
 protected:
  DropdownTest() {
    GameObject& object = MakeImage("Filter", canvas_, {100, 400}, {200, 30});
    dropdown_ = &object.AddComponent<engine::Dropdown>();
    GameObject& caption = engine::CreateUiObject("Label", &object);
    caption.AddComponent<engine::Text>().raycastTarget = false;
    dropdown_->captionText = engine::Ref<engine::Text>(caption.GetComponent<engine::Text>());
    dropdown_->AddOptions({"Pictures", "All files", "Text"});
    dropdown_->onValueChanged.AddListener([this](int v) { reported_.push_back(v); });
  }
  const std::string& caption() const { return dropdown_->captionText->text; }

  engine::Dropdown* dropdown_ = nullptr;
  std::vector<int> reported_;
};

TEST_F(DropdownTest, ValueStaysInsideTheOptionsAndTheCaptionShowsIt) {
  dropdown_->RefreshShownValue();
  EXPECT_EQ(caption(), "Pictures");
  dropdown_->SetValue(2);
  EXPECT_EQ(caption(), "Text");
  // 7 is clamped to 2, the value already held, and is not reported. -1 is clamped to 0 and is, so
  // the record reads 2, 0.
  dropdown_->SetValue(7);
  dropdown_->SetValue(-1);
  EXPECT_EQ(dropdown_->value(), 0);
  dropdown_->SetValueWithoutNotify(1);
  EXPECT_EQ(caption(), "All files");
  EXPECT_EQ(reported_, (std::vector<int>{2, 0}));

  dropdown_->ClearOptions();
  dropdown_->AddOptions({"Only"});
  EXPECT_EQ(caption(), "All files") << "the caption waits for RefreshShownValue";
  dropdown_->RefreshShownValue();
  EXPECT_EQ(caption(), "Only");
  EXPECT_EQ(dropdown_->value(), 0);
}

TEST_F(DropdownTest, AClickOpensTheListAndAClickOnARowChoosesIt) {
  events_.PointerClick(150, 415);
  // Rows are 30 high, so the third spans 310 to 340 and this click hits its middle, at 325.
  ASSERT_TRUE(dropdown_->isExpanded());
  // Rows of the dropdown's height hang below it: "Text" is the third.
  events_.PointerClick(150, 400 - 30 * 2 - 15);
  EXPECT_FALSE(dropdown_->isExpanded());
  EXPECT_EQ(dropdown_->value(), 2);
  EXPECT_EQ(caption(), "Text");

  events_.PointerClick(150, 415);
  ASSERT_TRUE(dropdown_->isExpanded());
  events_.PointerClick(1000, 700);  // the blocker
  EXPECT_FALSE(dropdown_->isExpanded());
  // Closing by a click beside the list chooses nothing, so only the first choice is on record.
  EXPECT_EQ(reported_, (std::vector<int>{2}));
  Frame();  // the closed list is destroyed at the end of the frame
  EXPECT_EQ(TopHitName({150, 340}), "nothing");
}

TEST_F(WidgetTest, SliderFollowsThePointerAlongItsDirection) {
  GameObject& object = MakeImage("Volume", canvas_, {100, 100}, {200, 20});
  engine::Slider& slider = object.AddComponent<engine::Slider>();
  slider.minValue = 10.0f;
  slider.maxValue = 20.0f;
  GameObject& fill = engine::CreateUiObject("Fill", &object);
  slider.fillRect = engine::Ref<engine::RectTransform>(engine::RectOf(fill));
  std::vector<float> reported;
  slider.onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });

  // The pointer's share of the 200-unit width is mapped onto 10..20: (150 - 100) / 200 = 0.25
  // gives 12.5. The drag to 250 gives 0.75 and 17.5, and 400 lies past the end and is held at 20.
  events_.PointerDown(150, 110);
  EXPECT_FLOAT_EQ(slider.value(), 12.5f);
  events_.PointerDrag(250, 115);
  EXPECT_FLOAT_EQ(slider.value(), 17.5f);
  EXPECT_FLOAT_EQ(engine::RectOf(fill)->anchorMax.x, 0.75f);
  events_.PointerDrag(400, 115);
  events_.PointerUp(400, 115);
  EXPECT_FLOAT_EQ(slider.value(), 20.0f);
  EXPECT_EQ(reported, (std::vector<float>{12.5f, 17.5f, 20.0f}));

  slider.direction = engine::SlideDirection::RightToLeft;
  slider.wholeNumbers = true;
  // From the right, 160 is 1 - 60 / 200 = 0.7 of the way, which gives 17. The fill now grows from
  // the right edge, so its left anchor sits at 1 - 0.7 = 0.3.
  events_.PointerClick(160, 110);
  EXPECT_FLOAT_EQ(slider.value(), 17.0f);
  EXPECT_FLOAT_EQ(engine::RectOf(fill)->anchorMin.x, 0.3f);
  slider.maxValue = 15.0f;
  // Lowering the maximum is enough to bring the value read back into range; no setter is called.
  EXPECT_FLOAT_EQ(slider.value(), 15.0f);
}

}  // namespace
