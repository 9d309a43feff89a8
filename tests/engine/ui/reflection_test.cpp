// The names the scenario console and the scenes reach UI components by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace {

using engine::ClassInfo;
using engine::Value;

// Goes through the field's getter when it has one and otherwise reads the memory at its address by
// way of its type, so plain members and computed properties look the same to the tests. The owner
// arrives as a bare pointer, so the caller must pass an object of the class the field was looked
// up on.
engine::Value Read(const engine::FieldInfo& field, void* owner) {
  if (field.getter) return field.getter(owner);
  return field.type->get(field.address(owner));
}

// Picks its route as Read does, by setter first. Only the setter route can run the component's own
// code, such as a clamp or a notification; the other stores the value through the field's type
// alone. The result is whatever that route reports.
bool Write(const engine::FieldInfo& field, void* owner, const Value& value) {
  if (field.setter) return field.setter(owner, value);
  return field.type->set(field.address(owner), value);
}

class UiReflectionTest : public ui_test::UiTest {};

TEST_F(UiReflectionTest, ConsoleNamesReadAndWriteTheComponents) {
  engine::GameObject& canvas = MakeCanvas();
  engine::GameObject& object = MakeImage("Everything", canvas, {0, 0}, {100, 100});
  auto& text = object.AddComponent<engine::Text>();
  auto& group = object.AddComponent<engine::CanvasGroup>();
  auto& toggle = object.AddComponent<engine::Toggle>();
  auto& slider = object.AddComponent<engine::Slider>();
  auto& dropdown = object.AddComponent<engine::Dropdown>();
  // Two options make index 1 a valid choice for the dropdown's "value" case in the table.
  dropdown.AddOptions({"a", "b"});
  auto& field = object.AddComponent<engine::InputField>();
  auto& button = object.AddComponent<engine::Button>();
  auto* image = object.GetComponent<engine::Image>();
  auto* rect = engine::RectOf(object);

  struct Case {
    engine::Component* component;
    const char* field;
    Value value;
  };
  const Case cases[] = {
      {&text, "text", Value::String("Rp 0")},
      {image, "fillAmount", Value::Float(0.25)},
      {&group, "alpha", Value::Float(0.5)},
      {&group, "interactable", Value::Bool(false)},
      {&group, "blocksRaycasts", Value::Bool(false)},
      {&dropdown, "value", Value::Int(1)},
      {&field, "text", Value::String("foto.png")},
      {&toggle, "isOn", Value::Bool(true)},
      {&slider, "value", Value::Float(0.75)},
      {&button, "interactable", Value::Bool(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component->classInfo().name() + "." + c.field);
    const engine::FieldInfo* info = c.component->classInfo().FindField(c.field);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Write(*info, c.component, c.value));
    // Both sides are compared as text, so one check serves the string, float, bool and int cases
    // alike.
    EXPECT_EQ(Read(*info, c.component).ToText(), c.value.ToText());
  }
  for (const char* name : {"sizeDelta", "anchoredPosition"}) {
    SCOPED_TRACE(name);
    const engine::FieldInfo* info = rect->classInfo().FindField(name);
    ASSERT_NE(info, nullptr);
    // The vector is parsed from text and then checked on the members themselves, where different
    // numbers for x and y would expose swapped components.
    ASSERT_TRUE(Write(*info, rect, *engine::ParseValue("12,34", engine::ValueKind::Vector)));
  }
  EXPECT_EQ(rect->sizeDelta, glm::vec2(12, 34));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(12, 34));
  ASSERT_NE(image->classInfo().FindField("color"), nullptr);
  // Found through the class alone, without making a ScrollRect object.
  ASSERT_NE(ClassInfo::Of<engine::ScrollRect>().FindField("verticalNormalizedPosition"), nullptr);
}

TEST_F(UiReflectionTest, PropertiesSetThroughTheConsoleNotifyLikeCode) {
  engine::GameObject& canvas = MakeCanvas();
  engine::GameObject& object = MakeImage("Box", canvas, {0, 0}, {100, 100});
  auto& toggle = object.AddComponent<engine::Toggle>();
  int changes = 0;
  toggle.onValueChanged.AddListener([&changes](bool) { ++changes; });
  // A count of one shows that isOn is written through its setter, since a plain store to the
  // member's address could not reach the listeners.
  Write(*toggle.classInfo().FindField("isOn"), &toggle, Value::Bool(true));
  EXPECT_EQ(changes, 1);

  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.AddListener([&clicks] { ++clicks; });
  button.interactable = false;
  const engine::OpInfo* press = button.classInfo().FindOp("Press");
  const engine::OpInfo* onClick = button.classInfo().FindOp("onClick");
  ASSERT_TRUE(press && onClick);
  // Press respects interactable, so the count stays at 0 while the button is off. The onClick
  // operation raises the event itself without that check and takes the count to 1.
  press->invoke(&button, {});
  EXPECT_EQ(clicks, 0);
  onClick->invoke(&button, {});
  EXPECT_EQ(clicks, 1);

  auto* image = object.GetComponent<engine::Image>();
  // The property clamps what it is given: 3.0 goes in and 1.0 is read back.
  Write(*image->classInfo().FindField("fillAmount"), image, Value::Float(3.0));
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

}  // namespace
