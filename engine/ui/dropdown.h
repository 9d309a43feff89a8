#pragma once
// Dropdown: a choice of one option from a list of texts.
//
// value is the index of the chosen option (0 when there are none; always inside the list);
// every change calls onValueChanged and shows the option's text in captionText. Changing
// `options` directly shows nothing until RefreshShownValue.
//
// A click opens the list: under the root canvas, over everything else on it, one row per
// option below the dropdown (above it when there is no room below), and behind it a
// full-canvas blocker. A click on a row chooses it and closes the list; a click on the blocker
// only closes it. The rows are plain Images and Texts the renderer draws like any other;
// itemHeight (canvas units, 0: the dropdown's own height) and the colours style them. The list
// does not scroll, so keep it short enough for the screen.

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class GameObject;
class Text;

struct OptionData {
  std::string text;
  static void Describe(RecordBuilder<OptionData>& r) { r.Field("text", &OptionData::text); }
};

class Dropdown final : public Selectable, public IPointerClickHandler {
 public:
  std::vector<OptionData> options;
  Ref<Text> captionText;
  UiEvent<int> onValueChanged;
  float itemHeight = 0.0f;
  Colour listColor{1.0f, 1.0f, 1.0f, 1.0f};
  Colour chosenItemColor{0.85f, 0.85f, 0.85f, 1.0f};
  Colour itemTextColor{0.196f, 0.196f, 0.196f, 1.0f};

  int value() const;
  // Brought inside the list; onValueChanged and the caption when it changed.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_.value); }

  void OnPointerClick(PointerEventData& event) override;
  void OnDisable() override;

  static void Describe(ClassBuilder<Dropdown>& c);

 private:
  friend class DropdownItem;
  void Choose(int index);
  int Constrained(int index) const;

  int value_ = 0;
  Uncopied<Ref<GameObject>> list_;
  Uncopied<Ref<GameObject>> blocker_;
};

// A row of an open dropdown list; made by Dropdown::Show.
class DropdownItem final : public Component, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;  // -1: the blocker behind the list
  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
