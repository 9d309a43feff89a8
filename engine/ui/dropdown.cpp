/*
 * Keeps a chosen index within a list of options and builds the pop-up list out of ordinary UI
 * objects. Show creates a blocker and a list under the root canvas, and each row carries a
 * DropdownItem that points back here. A click on one of them goes through Choose, which closes the
 * list and then sets the value. The list's reference doubles as the open flag, so closing must
 * clear it.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace engine {
namespace {

RectTransform* RootCanvasRect(const GameObject& from) {
  RectTransform* top = nullptr;
  for (const GameObject* at = &from; at; at = at->parent()) {
    if (RectTransform* rect = at->GetComponent<RectTransform>()) top = rect;
  }
  // The topmost rect counts only if a canvas drives it; a UI branch without a canvas gives null.
  return top && top->drivenByCanvas() ? top : nullptr;
}

// Stretches the rect over its parent: the anchors sit at opposite corners and sizeDelta adds
// nothing to that span.
void Fill(RectTransform& rect) {
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.sizeDelta = glm::vec2(0.0f);
}

void Drop(Ref<GameObject>& ref) {
  if (GameObject* object = ref.get()) {
    object->SetActive(false);
    Destroy(*object);
  }
  // Cleared even if the object is already gone, so isExpanded turns false at once.
  ref = Ref<GameObject>();
}

}  // namespace

int Dropdown::Constrained(int index) const {
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

// Constrained again on reading, because `options` is public and may have shrunk since value_ was
// stored.
int Dropdown::value() const { return Constrained(value_); }

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Constrained(index);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int before = value();
  SetValueWithoutNotify(index);
  // Compares constrained values: with three options and value 2, SetValue(7) ends at 2 again and
  // calls no listener.
  if (value() != before) onValueChanged.Invoke(value());
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  caption->text = options.empty() ? std::string() : options[value()].text;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options.push_back(OptionData{text});
}

// Neither tells the listeners nor touches the caption; call RefreshShownValue to blank it.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
}

void Dropdown::Show() {
  if (isExpanded() || !IsInteractable() || options.empty()) return;
  RectTransform* canvas = RootCanvasRect(gameObject());
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!canvas || !own) {
    LogWarning("the Dropdown on '" + gameObject().name + "' is not under a canvas; its list cannot open");
    return;
  }
  // The dropdown's corners in the canvas's own units, measured from the canvas's lower-left.
  const Rect canvasRect = canvas->rect();
  const auto corners = own->ScreenCorners();
  const auto lowerLeft = canvas->ScreenToLocal(corners[0]);
  const auto upperRight = canvas->ScreenToLocal(corners[2]);
  if (!lowerLeft || !upperRight) return;
  // Subtracting the canvas's minimum corner gives positions that fit the list's anchors at 0, 0.
  const glm::vec2 lo = *lowerLeft - canvasRect.min();
  const glm::vec2 hi = *upperRight - canvasRect.min();
  const float rowHeight = itemHeight > 0.0f ? itemHeight : hi.y - lo.y;
  const float listHeight = rowHeight * static_cast<float>(options.size());
  // With the lower edge at 100 and rows of 30, three rows need 90 and open below; four need 120
  // and open above.
  const bool below = lo.y - listHeight >= 0.0f;

  GameObject& blocker = CreateUiObject("Blocker", &canvas->gameObject());
  Fill(*RectOf(blocker));
  // Fully transparent, so the blocker is not seen but still gives the pointer a graphic to hit.
  blocker.AddComponent<Image>().color = Colour{0.0f, 0.0f, 0.0f, 0.0f};
  DropdownItem& closer = blocker.AddComponent<DropdownItem>();
  closer.owner = Ref<Dropdown>(this);
  closer.index = -1;
  blocker_.value = Ref<GameObject>(blocker);

  GameObject& list = CreateUiObject("Dropdown List", &canvas->gameObject());
  RectTransform& listRect = *RectOf(list);
  listRect.anchorMin = listRect.anchorMax = glm::vec2(0.0f);
  // The pivot is the list corner that touches the dropdown: its top left when opening downwards,
  // its bottom left when opening upwards.
  listRect.pivot = below ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, 0.0f);
  listRect.anchoredPosition = below ? lo : glm::vec2(lo.x, hi.y);
  listRect.sizeDelta = glm::vec2(hi.x - lo.x, listHeight);
  list.AddComponent<Image>().color = listColor;
  list_.value = Ref<GameObject>(list);

  const Text* caption = captionText.get();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    GameObject& row = CreateUiObject("Item " + std::to_string(i) + ": " + options[i].text, &list);
    RectTransform& rowRect = *RectOf(row);
    rowRect.anchorMin = glm::vec2(0.0f, 1.0f);
    rowRect.anchorMax = glm::vec2(1.0f, 1.0f);
    rowRect.pivot = glm::vec2(0.5f, 1.0f);
    rowRect.sizeDelta = glm::vec2(0.0f, rowHeight);
    // Rows hang from the list's top edge, so with a height of 30 row 2 sits at -60.
    rowRect.anchoredPosition = glm::vec2(0.0f, -rowHeight * static_cast<float>(i));
    row.AddComponent<Image>().color = i == value() ? chosenItemColor : listColor;
    DropdownItem& item = row.AddComponent<DropdownItem>();
    item.owner = Ref<Dropdown>(this);
    item.index = i;

    GameObject& label = CreateUiObject("Item Label", &row);
    RectTransform& labelRect = *RectOf(label);
    Fill(labelRect);
    labelRect.SetOffsetMin({10.0f, 0.0f});
    labelRect.SetOffsetMax({-10.0f, 0.0f});
    Text& text = label.AddComponent<Text>();
    text.text = options[i].text;
    text.fontSize = caption ? caption->fontSize : text.fontSize;
    text.fontStyle = caption ? caption->fontStyle : text.fontStyle;
    text.color = itemTextColor;
    text.alignment = TextAnchor::MiddleLeft;
    // Keeps the label from being hit, so the pointer finds the row's Image.
    text.raycastTarget = false;
  }
}

void Dropdown::Hide() {
  Drop(list_.value);
  Drop(blocker_.value);
}

void Dropdown::Choose(int index) {
  // Closing first means that onValueChanged listeners see a closed dropdown and may open it again.
  Hide();
  if (index >= 0) SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas, not under this object, so it would stay on screen if only the
  // dropdown were disabled.
  Hide();
}

void DropdownItem::OnPointerClick(PointerEventData&) {
  if (Dropdown* dropdown = owner.get()) dropdown->Choose(index);
}

void Dropdown::Describe(ClassBuilder<Dropdown>& c) {
  // Writes go through SetValue, so a value set by reflection is constrained and reported too.
  c.Property("value", &Dropdown::value, &Dropdown::SetValue)
      .Field("options", &Dropdown::options)
      .Field("captionText", &Dropdown::captionText)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Property("isExpanded", &Dropdown::isExpanded)
      .Op("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Op("ClearOptions", &Dropdown::ClearOptions)
      .Op("Show", &Dropdown::Show)
      .Op("Hide", &Dropdown::Hide);
  DescribeSelectable(c);
}

}  // namespace engine
