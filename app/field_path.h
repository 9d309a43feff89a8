#pragma once
// Resolves the console's field paths: `Type`, `Type#k`, then `.field`, `[i]`, `.count`, record
// members, fields of a referenced component, and `text`/`active`/`exists`/`name` of a
// referenced object. See DESIGN.md, "Reflection and the scenario console".

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace lintas::app {

struct FieldNode {
  enum class Kind { Missing, Component, StaticClass, Value, Property, Computed };
  Kind kind = Kind::Missing;
  std::string error;  // for Missing: what was not found

  engine::Component* component = nullptr;       // Component
  const engine::ClassInfo* classInfo = nullptr;  // Component, StaticClass
  void* address = nullptr;                       // Value
  const engine::TypeDesc* type = nullptr;        // Value, Property
  const engine::FieldInfo* property = nullptr;   // Property
  void* owner = nullptr;                         // Property
  engine::Value computed;                        // Computed

  bool found() const { return kind != Kind::Missing; }
};

// The component of class `type` on the k-th object (hierarchy order, inactive included) that
// has one, or a class-wide class of that name.
FieldNode ResolveTarget(std::string_view target);
FieldNode ResolvePath(std::string_view path);

// The scalar at the node (references read as references); nothing for lists, records, classes.
std::optional<engine::Value> ReadNode(const FieldNode& node);
bool WriteNode(const FieldNode& node, const engine::Value& value);
// The kind a written value must have, with enum names where it is an enum.
engine::ValueKind NodeKind(const FieldNode& node, const engine::EnumNames** enumNames);

// The object a node stands for: a component's object, a referenced object or component's.
engine::GameObject* NodeObject(const FieldNode& node);

// JSON of a component or class-wide class's fields (lists, records and references included).
std::string DumpJson(const FieldNode& node);

}  // namespace lintas::app
