#pragma once
// The operations and fields each component class offers by its game name, so the scene's
// controls and the script driver can call and read them.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSystem.h"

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

// What Registry::Wire looks up in a scene, each kind once: the components that are a given class
// or interface.
class Wiring {
public:
    explicit Wiring(eng::Scene& s) : scene(s) {}
    eng::Scene& scene;
    // The scene's one component that is a P (a class or an interface it implements), or none.
    // Two are refused: `campo` ("Class.field") and both classes are named and the build stops.
    template <class P>
    P* UnicaDe(const std::string& campo) {
        const std::vector<eng::Component*>& son =
            Son(typeid(P), [](eng::Component& c) { return dynamic_cast<P*>(&c) != nullptr; });
        if (son.size() > 1) Refuse(campo, son);
        return son.empty() ? nullptr : dynamic_cast<P*>(son.front());
    }

private:
    const std::vector<eng::Component*>& Son(std::type_index tipo, bool (*es)(eng::Component&));
    static void Refuse(const std::string& campo, const std::vector<eng::Component*>& son);
    std::vector<eng::Component*> todos_;  // gathered on the first look
    std::unordered_map<std::type_index, std::vector<eng::Component*>> son_;
};

// A reference field the scene sets: a pointer, a weak pointer, or an array or vector of pointers.
// A required one must be set (every slot of it) when its component starts.
struct Ref {
    std::string name;
    bool required = true;
    std::function<void(eng::Component&, const eng::RefMap&)> remap;
    // Appends the unset slots: the name, or name[i] for a slot of an array or vector.
    std::function<void(const eng::Component&, std::vector<std::string>&)> unset;
    // Set for a reference the registry fills itself from the scene (see Registry::Wire).
    std::function<void(eng::Component&, Wiring&)> wire;
    // Why the reach may find nothing, for one that may.
    std::string porque;
};

// The scene's model of type M, made from the engine's store the first time the scene asks for it
// and living as long as the scene: what a game scene's builder hands its components.
template <class M>
class DeEscena : public eng::SceneSystem {
public:
    explicit DeEscena(eng::Scene& s) : modelo(s.engine().store()) {}
    M modelo;
};
template <class M>
M& ModeloDe(eng::Scene& s) {
    return s.System<DeEscena<M>>().modelo;
}

struct ClassInfo {
    std::string name;
    std::function<bool(const eng::Component&)> is;
    std::map<std::string, Operation, std::less<>> ops;
    std::map<std::string, Field, std::less<>> fields;
    std::vector<Ref> refs;  // in declaration order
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
template <class M>
struct Slots {
    static constexpr bool kMany = false;
};
template <class P, std::size_t N>
struct Slots<std::array<P, N>> {
    static constexpr bool kMany = true;
};
template <class P>
struct Slots<std::vector<P>> {
    static constexpr bool kMany = true;
};
template <class P>
struct IsRefSlot : std::is_pointer<P> {};
template <class P>
struct IsRefSlot<eng::Weak<P>> : std::true_type {};
template <class P>
bool IsSet(const P& p) {
    if constexpr (std::is_pointer_v<P>)
        return p != nullptr;
    else
        return p.get() != nullptr;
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
    // A reference the component's behaviour needs: checked set when the component starts.
    template <class M>
    ClassBuilder& Ref(const std::string& name, M T::*member) {
        return AddRef(name, member, true);
    }
    // A reference the scene may leave empty: one into a part of the game that this component does
    // not build on (a scene may lack that part), or one that play fills later; `porque` says which.
    // Its users test it.
    template <class M>
    ClassBuilder& OptionalRef(const std::string& name, M T::*member, const char* porque) {
        AddRef(name, member, false);
        info_->refs.back().porque = porque;
        return *this;
    }
    // The scene's one component of class P, or the one that implements the interface P: set by
    // Registry::Wire when the scene is built, so no builder wires it by hand (one set by hand is
    // kept). Checked set when the component starts, unless `porque` says why a scene may lack it.
    template <class P>
    ClassBuilder& Unica(const std::string& name, P* T::*member, const char* porque = nullptr) {
        static_assert(std::is_class_v<P>, "the scene's one component of a class or an interface");
        AddRef(name, member, porque == nullptr);
        reg::Ref& ref = info_->refs.back();
        if (porque) ref.porque = porque;
        ref.wire = [member, campo = info_->name + "." + name](eng::Component& c, Wiring& w) {
            P*& p = static_cast<T&>(c).*member;
            if (!p) p = w.UnicaDe<P>(campo);
        };
        return *this;
    }
    // The scene's model (DeEscena): set by Registry::Wire when the scene is built, so no builder
    // wires it by hand; checked set when the component starts, unless `required` is false (a
    // component that can be shown in a scene without the model).
    template <class M>
    ClassBuilder& Modelo(const std::string& name, M* T::*member, bool required = true) {
        reg::Ref ref{name, required, {}, {}, {}};
        ref.remap = [](eng::Component&, const eng::RefMap&) {};  // outside every template
        ref.unset = [member, name](const eng::Component& c, std::vector<std::string>& out) {
            if (!(static_cast<const T&>(c).*member)) out.push_back(name);
        };
        ref.wire = [member](eng::Component& c, Wiring& w) {
            static_cast<T&>(c).*member = &ModeloDe<M>(w.scene);
        };
        info_->refs.push_back(std::move(ref));
        return *this;
    }
    ClassBuilder& Field(const std::string& name, std::function<Value(const T&)> get) {
        info_->fields[name] =
            reg::Field{name, [get](const eng::Component& c) { return get(static_cast<const T&>(c)); }};
        return *this;
    }

private:
    template <class M>
    ClassBuilder& AddRef(const std::string& name, M T::*member, bool required) {
        reg::Ref ref{name, required, {}, {}};
        if constexpr (detail::Slots<M>::kMany) {
            static_assert(detail::IsRefSlot<typename M::value_type>::value, "a reference holds pointers");
            ref.remap = [member](eng::Component& c, const eng::RefMap& m) {
                for (auto& p : static_cast<T&>(c).*member) m(p);
            };
            ref.unset = [member, name](const eng::Component& c, std::vector<std::string>& out) {
                const M& all = static_cast<const T&>(c).*member;
                if (all.empty()) out.push_back(name);
                for (std::size_t i = 0; i < all.size(); ++i)
                    if (!detail::IsSet(all[i])) out.push_back(name + "[" + std::to_string(i) + "]");
            };
        } else {
            static_assert(detail::IsRefSlot<M>::value, "a reference is a pointer");
            ref.remap = [member](eng::Component& c, const eng::RefMap& m) { m(static_cast<T&>(c).*member); };
            ref.unset = [member, name](const eng::Component& c, std::vector<std::string>& out) {
                if (!detail::IsSet(static_cast<const T&>(c).*member)) out.push_back(name);
            };
        }
        info_->refs.push_back(std::move(ref));
        return *this;
    }
    template <class R, class... A, std::size_t... I>
    static R Call(T& t, R (T::*fn)(A...), const std::vector<Value>& v, std::index_sequence<I...>) {
        return (t.*fn)(detail::As<std::decay_t<A>>(I < v.size() ? v[I] : Value{})...);
    }
    ClassInfo* info_;
};

// The one registry is the engine's component catalogue: it remaps the declared references of a
// template copy and checks the required ones when a component starts.
class Registry : public eng::ComponentCatalogue {
public:
    static Registry& Instance();
    ~Registry() override;

    template <class T>
    ClassBuilder<T> Class(const std::string& name) {
        auto& info = classes_[name];
        info.name = name;
        info.is = [](const eng::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info.refs.clear();  // registering again declares the references again
        byType_[typeid(T)] = &info;
        return ClassBuilder<T>(info);
    }
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* ClassOf(const eng::Component& c) const;

    // The required references of `c` that its scene must set and has not, as "Class.field" or
    // "Class.field[i]"; the references the registry wires itself are not among them.
    std::vector<std::string> UnsetRefs(const eng::Component& c) const;
    // Sets every reference the registry wires itself (the scene's model, its one component of a
    // class or an interface) in each component of the scene; a scene builder calls it once it has
    // made its objects.
    void Wire(eng::Scene& scene) const;
    void RemapRefs(eng::Component& c, const eng::RefMap& m) const override;
    void CheckRefs(const eng::Component& c) const override;
    std::vector<eng::Component*> Instances(const eng::Scene& scene, const ClassInfo& cls) const;

    // A control's action: calls `op` on `target` with fixed arguments. Asserts on an unknown name,
    // so a miswired scene fails when it is built, not when the control is pressed.
    std::function<void()> Bind(eng::Component& target, std::string_view op,
                               std::vector<Value> args = {}) const;

private:
    Registry();
    // The class registered for exactly c's type; none for engine components.
    const ClassInfo* ExactClassOf(const eng::Component& c) const;

    std::map<std::string, ClassInfo, std::less<>> classes_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace reg
