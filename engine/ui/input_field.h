#pragma once
// InputField: a one-line text box.
//
// Selecting it (a press on it, or ActivateInputField) focuses it; while focused, text typed
// on the keyboard is appended (EventSystem::FeedText), Backspace deletes the last character,
// Return submits and Escape restores the text from before the edit. Editing ends with Return
// (onSubmit, then onEndEdit), Escape (onEndEdit) or the field losing the selection
// (onEndEdit); the field stays selected after Return and Escape, and a press on it focuses it
// again. Disabling the field drops the focus without events. There is no caret: text is added
// and removed at the end.
//
// textComponent shows the text and placeholder is enabled while the text is empty; the
// renderer draws them like any Text and Graphic. characterLimit counts characters (UTF-8 code
// points), 0 for none.

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

class InputField final : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit; onValueChanged when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  bool isFocused() const { return focused_.value; }
  void ActivateInputField();
  // Ends the edit (onEndEdit) and keeps the selection; nothing when not focused.
  void DeactivateInputField();

  // Editing while focused; ignored otherwise. The event system calls these for the keyboard.
  void TypeText(const std::string& utf8);
  void DeleteBackward();
  void Submit();
  void CancelEdit();

  void OnSelect() override;
  void OnDeselect() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<InputField>& c);

 private:
  void ShowText();
  std::string Limited(const std::string& value) const;

  std::string text_;
  Uncopied<bool> focused_;
  Uncopied<std::string> textBeforeEdit_;
};

}  // namespace engine
