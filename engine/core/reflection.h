#pragma once
// Reflection: each component class describes its fields and bound operations, so the scenario
// console, object dumps and UI bindings can reach them by name.
//
//   class MenuManager : public engine::Component {
//    public:
//     int totalMoney = 0;
//     void KePadang();
//     static void Describe(engine::ClassBuilder<MenuManager>& c) {
//       c.Field("totalMoney", &MenuManager::totalMoney).Op("KePadang", &MenuManager::KePadang);
//     }
//   };
//
// A class with only class-wide state (static fields and functions) describes itself the same
// way with StaticField/Op on free functions and is registered with RegisterStaticClass<T>().
//
// Field types: bool, integers, float, double, std::string, enums (with DescribeEnum found by
// argument-dependent lookup: `constexpr auto DescribeEnum(MyEnum) { return std::array{
// std::pair{"A", MyEnum::A}, ...}; }`), glm::vec2/3/4, Colour, Ref<T>, std::vector and
// std::array of these, and records (structs with `static void Describe(RecordBuilder<R>&)`).
// Operation arguments: bool, integers, float, std::string, enums; the result may be void or
// any scalar of these kinds.
//
// The class name is the C++ class name without its namespace.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/colour.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

struct FieldInfo;

// How one C++ value type is read, written and walked.
struct TypeDesc {
  ValueKind kind = ValueKind::None;
  std::string name;
  const EnumNames* enumNames = nullptr;        // Enum
  const TypeDesc* element = nullptr;           // List
  const std::vector<FieldInfo>* members = nullptr;  // Record
  std::function<Value(const void*)> get;       // scalars and references
  std::function<bool(void*, const Value&)> set;  // false when the value does not fit
  std::function<std::size_t(const void*)> count;  // List
  std::function<void*(void*, std::size_t)> at;    // List; index checked by the caller
};

struct FieldInfo {
  std::string name;
  const TypeDesc* type = nullptr;
  // Where the field lives inside its owner (the component, record or nothing for static
  // fields). Empty for properties, which go through getter and setter.
  std::function<void*(void* owner)> address;
  std::function<Value(const void* owner)> getter;
  std::function<bool(void* owner, const Value&)> setter;  // empty for read-only properties
};

struct ParamInfo {
  ValueKind kind = ValueKind::None;
  const EnumNames* enumNames = nullptr;
};

struct OpInfo {
  std::string name;
  std::vector<ParamInfo> params;
  ValueKind result = ValueKind::None;
  // `self` is the component (ignored for class-wide operations); args match params.
  std::function<Value(void* self, const std::vector<Value>& args)> invoke;
};

class ClassInfo {
 public:
  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  const FieldInfo* FindField(std::string_view name) const;
  const OpInfo* FindOp(std::string_view name) const;
  bool isStatic() const { return isStatic_; }

  // Copies a component of this class (Instantiate); empty when the class cannot be copied.
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  bool hasFixedUpdate = false;
  bool hasUpdate = false;
  bool hasLateUpdate = false;

  template <class T> static const ClassInfo& Of();
  // A class already described (every component class once it has been added anywhere, and
  // every class-wide class registered); nullptr otherwise.
  static const ClassInfo* Find(std::string_view name);
  static std::vector<const ClassInfo*> StaticClasses();

 private:
  template <class T> friend class ClassBuilder;
  static void Register(const ClassInfo* info);

  std::string name_;
  bool isStatic_ = false;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
};

std::string ReadableTypeName(const std::type_info& type);

template <class T> const TypeDesc& TypeDescOf();

namespace detail {

template <class T> struct IsStdVector : std::false_type {};
template <class E, class A> struct IsStdVector<std::vector<E, A>> : std::true_type { using Element = E; };
template <class T> struct IsStdArray : std::false_type {};
template <class E, std::size_t N> struct IsStdArray<std::array<E, N>> : std::true_type { using Element = E; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

template <class T> concept HasDescribeEnum = requires(T e) { DescribeEnum(e); };

template <class E> const EnumNames& EnumNamesOf() {
  static const EnumNames names = [] {
    EnumNames n;
    n.typeName = ReadableTypeName(typeid(E));
    for (const auto& [name, value] : DescribeEnum(E{})) n.values.emplace_back(name, static_cast<long long>(value));
    return n;
  }();
  return names;
}

template <class T> ParamInfo ParamOf() {
  using U = std::remove_cvref_t<T>;
  ParamInfo p;
  p.kind = TypeDescOf<U>().kind;
  p.enumNames = TypeDescOf<U>().enumNames;
  return p;
}

// Converts a console value into a C++ argument of type T; the console has already checked
// the value's kind against the parameter.
template <class T> std::remove_cvref_t<T> FromValue(const Value& v) {
  using U = std::remove_cvref_t<T>;
  U out{};
  TypeDescOf<U>().set(&out, v);
  return out;
}

template <class R> Value ToValue(const R& r) { return TypeDescOf<std::remove_cvref_t<R>>().get(&r); }

template <class R, class... A, class Call, std::size_t... I>
Value InvokeWith(Call&& call, const std::vector<Value>& args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    call(FromValue<A>(args[I])...);
    return Value();
  } else {
    return ToValue<R>(call(FromValue<A>(args[I])...));
  }
}

}  // namespace detail

// Builds the member list of a record type.
template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& out) : out_(out) {}
  template <class F> RecordBuilder& Field(std::string name, F R::*member) {
    out_.push_back(FieldInfo{std::move(name), &TypeDescOf<F>(),
                             [member](void* owner) -> void* { return &(static_cast<R*>(owner)->*member); }, {}, {}});
    return *this;
  }

 private:
  std::vector<FieldInfo>& out_;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class F> ClassBuilder& Field(std::string name, F T::*member) {
    info_.fields_.push_back(FieldInfo{std::move(name), &TypeDescOf<F>(),
                                      [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }, {}, {}});
    return *this;
  }
  template <class F> ClassBuilder& StaticField(std::string name, F* variable) {
    info_.isStatic_ = true;
    info_.fields_.push_back(FieldInfo{std::move(name), &TypeDescOf<F>(), [variable](void*) -> void* { return variable; }, {}, {}});
    return *this;
  }
  // A value reached through functions: getter() and, when given, setter(value). Members of T
  // or free functions (class-wide properties).
  template <class Get, class Set = std::nullptr_t>
  ClassBuilder& Property(std::string name, Get getter, Set setter = nullptr) {
    using R = std::remove_cvref_t<decltype(Call(getter, std::declval<void*>()))>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = &TypeDescOf<R>();
    f.getter = [getter](const void* owner) { return detail::ToValue<R>(Call(getter, const_cast<void*>(owner))); };
    if constexpr (!std::is_same_v<Set, std::nullptr_t>) {
      f.setter = [setter](void* owner, const Value& v) {
        R value{};
        if (!TypeDescOf<R>().set(&value, v)) return false;  // never call the setter with a stand-in
        Call(setter, owner, std::move(value));
        return true;
      };
    }
    if constexpr (!std::is_member_function_pointer_v<Get>) info_.isStatic_ = true;
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A> ClassBuilder& Op(std::string name, R (T::*fn)(A...)) {
    return AddOp<R, A...>(std::move(name), [fn](void* self, auto&&... args) { return (static_cast<T*>(self)->*fn)(args...); });
  }
  template <class R, class... A> ClassBuilder& Op(std::string name, R (T::*fn)(A...) const) {
    return AddOp<R, A...>(std::move(name), [fn](void* self, auto&&... args) { return (static_cast<T*>(self)->*fn)(args...); });
  }
  template <class R, class... A> ClassBuilder& Op(std::string name, R (*fn)(A...)) {
    info_.isStatic_ = true;
    return AddOp<R, A...>(std::move(name), [fn](void*, auto&&... args) { return fn(args...); });
  }

 private:
  template <class Fn, class... A> static decltype(auto) Call(Fn fn, void* owner, A&&... args) {
    if constexpr (std::is_member_function_pointer_v<Fn>) return (static_cast<T*>(owner)->*fn)(std::forward<A>(args)...);
    else return fn(std::forward<A>(args)...);
  }

  template <class R, class... A, class Call>
  ClassBuilder& AddOp(std::string name, Call call) {
    OpInfo op;
    op.name = std::move(name);
    op.params = {detail::ParamOf<A>()...};
    if constexpr (!std::is_void_v<R>) op.result = TypeDescOf<std::remove_cvref_t<R>>().kind;
    op.invoke = [call](void* self, const std::vector<Value>& args) {
      return detail::InvokeWith<R, A...>([&](auto&&... a) { return call(self, a...); }, args,
                                         std::index_sequence_for<A...>{});
    };
    info_.ops_.push_back(std::move(op));
    return *this;
  }

  ClassInfo& info_;
};

namespace detail {
template <class T> concept HasDescribe = requires(ClassBuilder<T>& c) { T::Describe(c); };
template <class T> concept IsDescribedRecord = requires(RecordBuilder<T>& r) { T::Describe(r); };

// True when T (or a base between T and Component) overrides the callback.
template <class T> constexpr bool OverridesFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T> constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T> constexpr bool OverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <class T> const ClassInfo& ClassInfo::Of() {
  static const ClassInfo* const info = [] {
    auto* made = new ClassInfo();  // lives for the whole run, like the class itself
    made->name_ = ReadableTypeName(typeid(T));
    ClassBuilder<T> builder(*made);
    if constexpr (detail::HasDescribe<T>) T::Describe(builder);
    if constexpr (std::is_base_of_v<Component, T>) {
      // Every component can be switched on and off from the console (`set TiltInput.enabled true`).
      if (!made->FindField("enabled")) builder.Property("enabled", &Component::enabled, &Component::SetEnabled);
      made->hasFixedUpdate = detail::OverridesFixedUpdate<T>;
      made->hasUpdate = detail::OverridesUpdate<T>;
      made->hasLateUpdate = detail::OverridesLateUpdate<T>;
      if constexpr (std::is_copy_constructible_v<T>) {
        made->clone = [](const Component& original) -> std::unique_ptr<Component> {
          return std::make_unique<T>(static_cast<const T&>(original));
        };
      }
    }
    Register(made);
    return made;
  }();
  return *info;
}

// Makes a class-wide class reachable by name (components are reachable once added).
template <class T> void RegisterStaticClass() { (void)ClassInfo::Of<T>(); }

// ---- TypeDescOf: one description per C++ type, built on first use ----

namespace detail {
template <class T> TypeDesc MakeTypeDesc();
}

template <class T> const TypeDesc& TypeDescOf() {
  static const TypeDesc desc = detail::MakeTypeDesc<T>();
  return desc;
}

namespace detail {

template <class T> TypeDesc MakeTypeDesc() {
  TypeDesc d;
  d.name = ReadableTypeName(typeid(T));
  if constexpr (std::is_same_v<T, bool>) {
    d.kind = ValueKind::Bool;
    d.get = [](const void* p) { return Value::Bool(*static_cast<const bool*>(p)); };
    d.set = [](void* p, const Value& v) {
      if (v.kind != ValueKind::Bool) return false;
      *static_cast<bool*>(p) = v.boolean;
      return true;
    };
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(HasDescribeEnum<T>, "describe the enum with DescribeEnum (see reflection.h)");
    d.kind = ValueKind::Enum;
    d.enumNames = &EnumNamesOf<T>();
    d.get = [](const void* p) { return Value::Enum(static_cast<long long>(*static_cast<const T*>(p)), &EnumNamesOf<T>()); };
    d.set = [](void* p, const Value& v) {
      if (v.kind != ValueKind::Enum && v.kind != ValueKind::Int) return false;
      *static_cast<T*>(p) = static_cast<T>(v.integer);
      return true;
    };
  } else if constexpr (std::is_integral_v<T>) {
    d.kind = ValueKind::Int;
    d.get = [](const void* p) { return Value::Int(static_cast<long long>(*static_cast<const T*>(p))); };
    d.set = [](void* p, const Value& v) {
      if (v.kind != ValueKind::Int) return false;
      // A number the field cannot hold would wrap around silently.
      if (static_cast<long long>(static_cast<T>(v.integer)) != v.integer) return false;
      if (std::is_unsigned_v<T> && v.integer < 0) return false;
      *static_cast<T*>(p) = static_cast<T>(v.integer);
      return true;
    };
  } else if constexpr (std::is_floating_point_v<T>) {
    d.kind = ValueKind::Float;
    d.get = [](const void* p) { return Value::Float(static_cast<double>(*static_cast<const T*>(p))); };
    d.set = [](void* p, const Value& v) {
      if (v.kind == ValueKind::Float) *static_cast<T*>(p) = static_cast<T>(v.real);
      else if (v.kind == ValueKind::Int) *static_cast<T*>(p) = static_cast<T>(v.integer);
      else return false;
      return true;
    };
  } else if constexpr (std::is_same_v<T, std::string>) {
    d.kind = ValueKind::String;
    d.get = [](const void* p) { return Value::String(*static_cast<const std::string*>(p)); };
    d.set = [](void* p, const Value& v) {
      if (v.kind != ValueKind::String) return false;
      *static_cast<std::string*>(p) = v.text;
      return true;
    };
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
    d.kind = ValueKind::Vector;
    d.get = [](const void* p) {
      Value v;
      v.kind = ValueKind::Vector;
      v.vectorSize = T::length();
      for (int i = 0; i < T::length(); ++i) v.vector[i] = (*static_cast<const T*>(p))[i];
      return v;
    };
    d.set = [](void* p, const Value& v) {
      if (v.kind != ValueKind::Vector || v.vectorSize != T::length()) return false;
      for (int i = 0; i < T::length(); ++i) (*static_cast<T*>(p))[i] = v.vector[i];
      return true;
    };
  } else if constexpr (std::is_same_v<T, Colour>) {
    d.kind = ValueKind::Colour;
    d.get = [](const void* p) {
      const Colour& c = *static_cast<const Colour*>(p);
      Value v;
      v.kind = ValueKind::Colour;
      v.vectorSize = 4;
      v.vector = {c.r, c.g, c.b, c.a};
      return v;
    };
    d.set = [](void* p, const Value& v) {
      if (v.kind != ValueKind::Colour && v.kind != ValueKind::Vector) return false;
      if (v.vectorSize != 4 && v.vectorSize != 3) return false;
      *static_cast<Colour*>(p) = Colour{v.vector.x, v.vector.y, v.vector.z, v.vectorSize == 4 ? v.vector.w : 1.0f};
      return true;
    };
  } else if constexpr (IsRef<T>::value) {
    d.kind = ValueKind::Reference;
    d.get = [](const void* p) { return Value::Reference(*static_cast<const T*>(p)); };
    d.set = [](void* p, const Value& v) {
      // Only clearing is possible from text; a reference of the wrong class would break Ref<T>.
      if (v.kind != ValueKind::Reference || !v.ref.id.IsNull()) return false;
      static_cast<T*>(p)->Reset();
      return true;
    };
  } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
    using E = typename std::conditional_t<IsStdVector<T>::value, IsStdVector<T>, IsStdArray<T>>::Element;
    d.kind = ValueKind::List;
    d.element = &TypeDescOf<E>();
    d.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
    d.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
  } else if constexpr (IsDescribedRecord<T>) {
    d.kind = ValueKind::Record;
    static const std::vector<FieldInfo> members = [] {
      std::vector<FieldInfo> m;
      RecordBuilder<T> builder(m);
      T::Describe(builder);
      return m;
    }();
    d.members = &members;
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be described (see reflection.h)");
  }
  return d;
}

}  // namespace detail
}  // namespace engine
