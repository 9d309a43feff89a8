/*
 * Walks a textual path through live game objects by reflection and yields a node that can be read,
 * written or dumped. `ResolvePath` hands the first segment to `ResolveTarget`, then applies
 * `Member` or `Element` to the previous node for each further segment, stopping at the first that
 * fails. Failures travel as nodes carrying an error text, so callers test `found()` first. Nodes
 * hold raw pointers into the objects they describe and own none of them, so use one before
 * anything runs that could destroy or resize its target.
 */
#include "app/field_path.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lintas::app {
namespace {

using engine::ValueKind;

FieldNode Missing(std::string error) {
  FieldNode node;
  node.error = std::move(error);
  return node;
}

FieldNode ComponentNode(engine::Component& component) {
  FieldNode node;
  node.kind = FieldNode::Kind::Component;
  node.component = &component;
  node.classInfo = &component.classInfo();
  return node;
}

FieldNode Computed(engine::Value value) {
  FieldNode node;
  node.kind = FieldNode::Kind::Computed;
  node.computed = std::move(value);
  return node;
}

// Prefers a direct address, because only a node with one can be indexed or have record members
// taken from it. A field without an address is kept as its descriptor plus owner, and reads and
// writes go through its accessors. For a static class `owner` is null.
FieldNode FieldOf(const engine::FieldInfo& field, void* owner) {
  FieldNode node;
  node.type = field.type;
  if (field.address) {
    node.kind = FieldNode::Kind::Value;
    node.address = field.address(owner);
  } else {
    node.kind = FieldNode::Kind::Property;
    node.property = &field;
    node.owner = owner;
  }
  return node;
}

// A string field called "text" on any component of the object (a label's text).
FieldNode TextOf(engine::GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c) continue;
    const engine::FieldInfo* field = c->classInfo().FindField("text");
    if (field && field->type->kind == ValueKind::String) return FieldOf(*field, c.get());
  }
  return Missing("'" + object.name + "' has no component with a text");
}

FieldNode MemberOfReference(const engine::RefBase& ref, std::string_view name) {
  engine::GameObject* object = ref.Object();
  engine::Component* component = ref.ComponentPtr();
  // A component reference is judged by its component, so it counts as empty once that is gone,
  // whatever became of the object.
  const bool exists = ref.IsObjectRef() ? object != nullptr : component != nullptr;
  // The order of these tests decides who wins. `exists` comes before the empty check so that an
  // empty reference answers false instead of an error. `active` and `text` come before the
  // component's fields and hide fields of those names, while `name` and `tag` come after, so a
  // component's own `name` is preferred to its object's.
  if (name == "exists") return Computed(engine::Value::Bool(exists));
  if (!exists) return Missing("the reference is empty (its object does not exist)");
  if (name == "active") return Computed(engine::Value::Bool(object->activeSelf()));
  if (name == "text") return TextOf(*object);
  if (component) {
    if (const engine::FieldInfo* field = component->classInfo().FindField(name)) return FieldOf(*field, component);
  }
  if (name == "name") return Computed(engine::Value::String(object->name));
  if (name == "tag") return Computed(engine::Value::String(object->tag));
  return Missing("'" + object->name + "' has no field '" + std::string(name) + "'");
}

FieldNode Member(const FieldNode& node, std::string_view name) {
  switch (node.kind) {
    case FieldNode::Kind::Component:
    case FieldNode::Kind::StaticClass: {
      // The class's own fields are tried first here, so `Type.active` reads a field called
      // `active` if the class has one, unlike the same name taken through a reference.
      const engine::FieldInfo* field = node.classInfo->FindField(name);
      if (!field) {
        // `Type#k.active` and the like read the component's own object.
        if (node.component) return MemberOfReference(engine::RefBase(node.component->gameObject().id(), engine::kObjectSlot), name);
        return Missing(node.classInfo->name() + " has no field '" + std::string(name) + "'");
      }
      return FieldOf(*field, node.component);
    }
    case FieldNode::Kind::Value: {
      const engine::TypeDesc& type = *node.type;
      if (type.kind == ValueKind::List && name == "count") {
        return Computed(engine::Value::Int(static_cast<long long>(type.count(node.address))));
      }
      if (type.kind == ValueKind::Record) {
        for (const engine::FieldInfo& member : *type.members) {
          if (member.name == name) return FieldOf(member, node.address);
        }
        return Missing(type.name + " has no member '" + std::string(name) + "'");
      }
      if (type.kind == ValueKind::Reference) return MemberOfReference(type.get(node.address).ref, name);
      return Missing("a " + type.name + " has no member '" + std::string(name) + "'");
    }
    // A property's value exists only as the getter's result, with no address to step into, so a
    // reference is the one kind that can be followed further.
    case FieldNode::Kind::Property:
      if (node.type->kind == ValueKind::Reference) return MemberOfReference(node.property->getter(node.owner).ref, name);
      return Missing("'" + node.property->name + "' has no member '" + std::string(name) + "'");
    default: return Missing("nothing to take '" + std::string(name) + "' from");
  }
}

FieldNode Element(const FieldNode& node, std::size_t index) {
  if (node.kind != FieldNode::Kind::Value || node.type->kind != ValueKind::List) {
    return Missing("only lists and arrays take [index]");
  }
  const std::size_t count = node.type->count(node.address);
  // With 3 elements the last valid index is 2; 3 itself is refused here, before `at` is called.
  if (index >= count) return Missing("index " + std::to_string(index) + " is past the end (" + std::to_string(count) + " elements)");
  FieldNode element;
  element.kind = FieldNode::Kind::Value;
  element.type = node.type->element;
  element.address = node.type->at(node.address, index);
  return element;
}

}  // namespace

// Counts matching objects from 0, so `Type` and `Type#0` give the same component when one exists.
// An object with several components of the class counts once and yields its first: with one on A,
// two on B and one on C, `Type#1` is B's first and `Type#2` is C's.
FieldNode ResolveTarget(std::string_view target) {
  std::string_view className = target;
  std::size_t wanted = 0;
  const bool indexed = target.find('#') != std::string_view::npos;
  if (indexed) {
    const std::size_t hash = target.find('#');
    className = target.substr(0, hash);
    const std::string_view number = target.substr(hash + 1);
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), wanted);
    if (ec != std::errc() || ptr != number.data() + number.size()) {
      return Missing("'" + std::string(target) + "' is not Type#number");
    }
  }
  std::size_t seen = 0;
  for (engine::GameObject* object : engine::World::Current()->ObjectsInHierarchyOrder()) {
    for (const auto& c : object->components()) {
      if (!c || c->classInfo().name() != className) continue;
      if (seen++ == wanted) return ComponentNode(*c);
      break;  // count objects, not components
    }
  }
  // Tried only after the scan, so a live component wins over a static class of the same name. A
  // `#` rules the static class out, as the number picks among objects.
  const engine::ClassInfo* info = engine::ClassInfo::Find(className);
  if (!indexed && info && info->isStatic()) {
    FieldNode node;
    node.kind = FieldNode::Kind::StaticClass;
    node.classInfo = info;
    return node;
  }
  return Missing("no object with a " + std::string(className) +
                 (indexed ? " at #" + std::to_string(wanted) + " (" + std::to_string(seen) + " found)" : ""));
}

// On each turn `end` is the index where the next segment starts. For `Door#1.items[2].x` it is 6,
// then 12 for the bracket, then 15 just after it, giving target `Door#1`, member `items`, element
// 2 and member `x`.
FieldNode ResolvePath(std::string_view path) {
  std::size_t end = path.find_first_of(".[");
  FieldNode node = ResolveTarget(path.substr(0, end));
  while (node.found() && end != std::string_view::npos) {
    if (path[end] == '[') {
      const std::size_t close = path.find(']', end);
      if (close == std::string_view::npos) return Missing("'[' without ']' in " + std::string(path));
      std::size_t index = 0;
      const std::string_view digits = path.substr(end + 1, close - end - 1);
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // Both checks are needed: `ec` catches empty, negative or too large input, and the pointer
      // test catches trailing characters as in `2x`, which `from_chars` would accept as 2.
      if (ec != std::errc() || ptr != digits.data() + digits.size()) return Missing("bad index [" + std::string(digits) + "]");
      node = Element(node, index);
      end = close + 1 < path.size() ? close + 1 : std::string_view::npos;
      continue;
    }
    const std::size_t next = path.find_first_of(".[", end + 1);
    node = Member(node, path.substr(end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1));
    end = next;
  }
  return node;
}

std::optional<engine::Value> ReadNode(const FieldNode& node) {
  switch (node.kind) {
    case FieldNode::Kind::Value:
      if (!node.type->get) return std::nullopt;
      return node.type->get(node.address);
    case FieldNode::Kind::Property: return node.property->getter(node.owner);
    case FieldNode::Kind::Computed: return node.computed;
    default: return std::nullopt;
  }
}

// Returns false both when the node has no setter, as for computed values and components, and when
// the setter refuses the value, so a caller can't tell the two apart.
bool WriteNode(const FieldNode& node, const engine::Value& value) {
  if (node.kind == FieldNode::Kind::Value && node.type->set) return node.type->set(node.address, value);
  if (node.kind == FieldNode::Kind::Property && node.property->setter) return node.property->setter(node.owner, value);
  return false;
}

engine::ValueKind NodeKind(const FieldNode& node, const engine::EnumNames** enumNames) {
  *enumNames = nullptr;
  if (node.kind == FieldNode::Kind::Computed) return node.computed.kind;
  if (node.kind != FieldNode::Kind::Value && node.kind != FieldNode::Kind::Property) return ValueKind::None;
  *enumNames = node.type->enumNames;
  return node.type->kind;
}

// A missing node, an empty reference and a plain value all give null, so callers must check.
engine::GameObject* NodeObject(const FieldNode& node) {
  if (node.kind == FieldNode::Kind::Component) return &node.component->gameObject();
  auto value = ReadNode(node);
  if (value && value->kind == ValueKind::Reference) return value->ref.Object();
  return nullptr;
}

namespace {

// Declared ahead because the two functions call each other, which lets records and lists nest
// inside one another.
std::string ValueJson(const engine::TypeDesc& type, void* address);

std::string FieldsJson(const std::vector<engine::FieldInfo>& fields, void* owner) {
  std::string out = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const engine::FieldInfo& field = fields[i];
    if (i) out += ", ";
    out += engine::JsonQuote(field.name) + ": ";
    out += field.address ? ValueJson(*field.type, field.address(owner)) : field.getter(owner).ToJson();
  }
  return out + "}";
}

std::string ValueJson(const engine::TypeDesc& type, void* address) {
  if (type.kind == ValueKind::List) {
    std::string out = "[";
    for (std::size_t i = 0; i < type.count(address); ++i) {
      if (i) out += ", ";
      out += ValueJson(*type.element, type.at(address, i));
    }
    return out + "]";
  }
  if (type.kind == ValueKind::Record) return FieldsJson(*type.members, address);
  return type.get(address).ToJson();
}

}  // namespace

std::string DumpJson(const FieldNode& node) {
  if (node.kind == FieldNode::Kind::Component || node.kind == FieldNode::Kind::StaticClass) {
    return FieldsJson(node.classInfo->fields(), node.component);
  }
  if (node.kind == FieldNode::Kind::Value) return ValueJson(*node.type, node.address);
  auto value = ReadNode(node);
  return value ? value->ToJson() : "null";
}

}  // namespace lintas::app
