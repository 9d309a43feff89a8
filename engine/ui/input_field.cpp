/*
 * Keeps a text box's string, focus and display components in step. Typing, deleting and cancelling
 * go through SetText, which cuts the string to the limit, refreshes the display and raises
 * onValueChanged. Focus normally comes by way of the selection: ActivateInputField selects the
 * field, and OnSelect calls back into it to set the flag.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `count` code points of `utf8`.
std::size_t PrefixBytes(const std::string& utf8, int count) {
  std::size_t at = 0;
  for (int seen = 0; at < utf8.size(); ++at) {
    // Stops on the first byte of the code point after the last one wanted, so no character is
    // split: "aéb" with count 2 gives 3 bytes.
    if (!IsContinuationByte(utf8[at]) && seen++ == count) break;
  }
  return at;
}

}  // namespace

std::string InputField::Limited(const std::string& value) const {
  if (characterLimit <= 0) return value;
  return value.substr(0, PrefixBytes(value, characterLimit));
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Limited(value);
  ShowText();
}

void InputField::SetText(const std::string& value) {
  const std::string before = text_;
  SetTextWithoutNotify(value);
  // Compared after the cut, so typing into a full field raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* shown = textComponent.get()) shown->text = text_;
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!isSelected() && EventSystem::current()) {
    Select();  // OnSelect focuses
    if (isFocused()) return;
  }
  // Reached when the field was already selected, when there is no event system, or when selecting
  // did not focus it. An edit under way keeps its saved text.
  if (focused_.value) return;
  focused_.value = true;
  textBeforeEdit_.value = text_;
}

void InputField::DeactivateInputField() {
  if (!focused_.value) return;
  // Cleared before the event, so a listener that ends the edit again does not raise onEndEdit
  // twice.
  focused_.value = false;
  onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
  if (!focused_.value) return;
  std::string typed;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // The byte is unsigned, so the parts of multi-byte characters (0x80 and up) pass.
    if (byte >= 0x20 && byte != 0x7F) typed += c;
  }
  if (!typed.empty()) SetText(text_ + typed);
}

void InputField::DeleteBackward() {
  if (!focused_.value || text_.empty()) return;
  // Backs up to the lead byte: in "aé" end goes from 2 to 1, leaving "a".
  std::size_t end = text_.size() - 1;
  while (end > 0 && IsContinuationByte(text_[end])) --end;
  SetText(text_.substr(0, end));
}

void InputField::Submit() {
  if (!focused_.value) return;
  // A listener may change the text or destroy the field; hand both events the submitted text.
  const std::string submitted = text_;
  focused_.value = false;
  onSubmit.Invoke(submitted);
  onEndEdit.Invoke(submitted);
}

void InputField::CancelEdit() {
  if (!focused_.value) return;
  // Restored while still focused, so onValueChanged comes first and onEndEdit carries the restored
  // text.
  SetText(textBeforeEdit_.value);
  DeactivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (isSelected()) ActivateInputField();
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_.value = false;
}

void InputField::Describe(ClassBuilder<InputField>& c) {
  c.Property("text", &InputField::text, &InputField::SetText)
      .Property("isFocused", &InputField::isFocused)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Op("ActivateInputField", &InputField::ActivateInputField)
      .Op("DeactivateInputField", &InputField::DeactivateInputField)
      .Op("TypeText", &InputField::TypeText)
      .Op("Submit", &InputField::Submit);
  DescribeSelectable(c);
}

}  // namespace engine
