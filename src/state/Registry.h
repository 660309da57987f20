#pragma once
// The operations and fields each component class offers by its game name, so the scene's
// controls and the script driver can call and read them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace eng {
class Scene;
}

namespace reg {

using Value = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgType { Bool, Int, Float, Text };

std::string ToString(const Value& v);
const char* ArgTypeName(ArgType t);

struct Operation {
    std::string name;
    std::vector<ArgType> args;
    std::function<void(eng::Component&, const std::vector<Value>&)> call;
};

struct Field {
    std::string name;
    std::function<Value(const eng::Component&)> get;
};

struct ClassInfo {
    std::string name;
    std::function<bool(const eng::Component&)> is;
    std::map<std::string, Operation, std::less<>> ops;
    std::map<std::string, Field, std::less<>> fields;
    const Operation* Op(std::string_view n) const;
    const Field* FieldNamed(std::string_view n) const;
};

namespace detail {
template <class A>
constexpr ArgType TypeOf() {
    if constexpr (std::is_same_v<A, bool>)
        return ArgType::Bool;
    else if constexpr (std::is_integral_v<A>)
        return ArgType::Int;
    else if constexpr (std::is_floating_point_v<A>)
        return ArgType::Float;
    else
        return ArgType::Text;
}
template <class A>
A As(const Value& v) {
    if constexpr (std::is_same_v<A, bool>) {
        if (auto p = std::get_if<bool>(&v)) return *p;
        if (auto p = std::get_if<int>(&v)) return *p != 0;
        return false;
    } else if constexpr (std::is_integral_v<A>) {
        if (auto p = std::get_if<int>(&v)) return static_cast<A>(*p);
        if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
        if (auto p = std::get_if<float>(&v)) return static_cast<A>(*p);
        return 0;
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto p = std::get_if<float>(&v)) return *p;
        if (auto p = std::get_if<int>(&v)) return static_cast<A>(*p);
        return 0;
    } else {
        if (auto p = std::get_if<std::string>(&v)) return *p;
        return ToString(v);
    }
}
}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(&info) {}

    template <class... A>
    ClassBuilder& Op(const std::string& name, void (T::*fn)(A...)) {
        info_->ops[name] = Operation{name,
                                     {detail::TypeOf<std::decay_t<A>>()...},
                                     [fn](eng::Component& c, const std::vector<Value>& v) {
                                         Call(static_cast<T&>(c), fn, v, std::index_sequence_for<A...>{});
                                     }};
        return *this;
    }
    // A delayed routine: calling it starts it on the component.
    template <class... A>
    ClassBuilder& Op(const std::string& name, eng::Routine (T::*fn)(A...)) {
        info_->ops[name] = Operation{name,
                                     {detail::TypeOf<std::decay_t<A>>()...},
                                     [fn](eng::Component& c, const std::vector<Value>& v) {
                                         T& t = static_cast<T&>(c);
                                         t.StartRoutine(Call(t, fn, v, std::index_sequence_for<A...>{}));
                                     }};
        return *this;
    }
    template <class M>
    ClassBuilder& Field(const std::string& name, M T::*member) {
        info_->fields[name] = reg::Field{name, [member](const eng::Component& c) -> Value {
                                             const M& m = static_cast<const T&>(c).*member;
                                             if constexpr (std::is_same_v<M, bool>)
                                                 return m;
                                             else if constexpr (std::is_integral_v<M>)
                                                 return static_cast<int>(m);
                                             else if constexpr (std::is_floating_point_v<M>)
                                                 return static_cast<float>(m);
                                             else if constexpr (std::is_convertible_v<M, std::string>)
                                                 return std::string(m);
                                             else
                                                 return Value{};
                                         }};
        return *this;
    }
    ClassBuilder& Field(const std::string& name, std::function<Value(const T&)> get) {
        info_->fields[name] =
            reg::Field{name, [get](const eng::Component& c) { return get(static_cast<const T&>(c)); }};
        return *this;
    }

private:
    template <class R, class... A, std::size_t... I>
    static R Call(T& t, R (T::*fn)(A...), const std::vector<Value>& v, std::index_sequence<I...>) {
        return (t.*fn)(detail::As<std::decay_t<A>>(I < v.size() ? v[I] : Value{})...);
    }
    ClassInfo* info_;
};

class Registry {
public:
    static Registry& Instance();

    template <class T>
    ClassBuilder<T> Class(const std::string& name) {
        auto& info = classes_[name];
        info.name = name;
        info.is = [](const eng::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return ClassBuilder<T>(info);
    }
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* ClassOf(const eng::Component& c) const;
    std::vector<eng::Component*> Instances(const eng::Scene& scene, const ClassInfo& cls) const;

    // A control's action: calls `op` on `target` with fixed arguments. Asserts on an unknown name,
    // so a miswired scene fails when it is built, not when the control is pressed.
    std::function<void()> Bind(eng::Component& target, std::string_view op,
                               std::vector<Value> args = {}) const;

private:
    std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace reg
