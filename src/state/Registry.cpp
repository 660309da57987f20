/*
 * Keeps the table of component classes and uses it to call operations by name and to fill, remap
 * and check the references between components. Classes are registered first; a scene builder then
 * makes its objects and calls Wire, and CheckRefs reports whatever is still empty when a component
 * starts. Reference handling goes by a component's exact type, while operations and instance
 * searches also accept subclasses.
 */
#include "state/Registry.h"

#include <cassert>
#include <cstdio>
#include <sstream>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace reg {

std::string ToString(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
        std::string operator()(float f) const {
            std::ostringstream s;
            s << f;
            return s.str();
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, v);
}

const char* ArgTypeName(ArgType t) {
    switch (t) {
        case ArgType::Bool:
            return "bool";
        case ArgType::Int:
            return "integer";
        case ArgType::Float:
            return "float";
        case ArgType::Text:
            return "text";
    }
    return "?";
}

// The pointer stays good while the class is registered, since map nodes do not move; null means no
// such operation.
const Operation* ClassInfo::Op(std::string_view n) const {
    auto it = ops.find(n);
    return it == ops.end() ? nullptr : &it->second;
}

const Field* ClassInfo::FieldNamed(std::string_view n) const {
    auto it = fields.find(n);
    return it == fields.end() ? nullptr : &it->second;
}

Registry& Registry::Instance() {
    static Registry r;
    return r;
}

Registry::Registry() {
    eng::SetComponentCatalogue(this);
}

// Clears the engine's pointer only if it is still this one, so a catalogue set later is left in
// place.
Registry::~Registry() {
    if (eng::GetComponentCatalogue() == this) eng::SetComponentCatalogue(nullptr);
}

// typeid gives the dynamic type, so a subclass that is not registered itself finds nothing, even
// if its base is.
const ClassInfo* Registry::ExactClassOf(const eng::Component& c) const {
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

namespace {
// With wired false, the references that Wire fills are left out, so a scene can be checked before
// wiring; with true they count as well.
std::vector<std::string> Unset(const ClassInfo* cls, const eng::Component& c, bool wired) {
    std::vector<std::string> names;
    if (!cls) return names;
    for (const Ref& r : cls->refs)
        if (r.required && (wired || !r.wire)) r.unset(c, names);
    for (std::string& n : names) n = cls->name + "." + n;
    return names;
}
}  // namespace

std::vector<std::string> Registry::UnsetRefs(const eng::Component& c) const {
    return Unset(ExactClassOf(c), c, false);
}

// Each kind is searched once and its result kept. The component list is shared by all kinds, so
// components added after it is gathered are not seen. The returned reference survives later
// insertions, as unordered_map elements stay put.
const std::vector<eng::Component*>& Wiring::Son(std::type_index tipo, bool (*es)(eng::Component&)) {
    auto [it, nuevo] = son_.try_emplace(tipo);
    if (!nuevo) return it->second;
    if (todos_.empty()) todos_ = scene.FindComponents<eng::Component>();
    for (eng::Component* c : todos_)
        if (es(*c)) it->second.push_back(c);
    return it->second;
}

void Wiring::Refuse(const std::string& campo, const std::vector<eng::Component*>& son) {
    std::string cuales;
    for (eng::Component* c : son) {
        const ClassInfo* cls = Registry::Instance().ClassOf(*c);
        if (!cuales.empty()) cuales += ", ";
        cuales += (cls ? cls->name : std::string("an unregistered component")) + " (object " +
                  c->object().name() + ")";
    }
    std::fprintf(stderr, "bombo: %s takes the scene's one component of its kind, and there are %zu: %s\n",
                 campo.c_str(), son.size(), cuales.c_str());
    // Where assertions are compiled out, UnicaDe carries on with the first component found.
    assert(false && "two components where the scene may have one");
}

void Registry::Wire(eng::Scene& scene) const {
    // One Wiring serves the whole pass, so components that need the same class share a single
    // search.
    Wiring w(scene);
    for (const auto& o : scene.objects())
        for (eng::Component* c : o->GetAll<eng::Component>())
            if (const ClassInfo* cls = ExactClassOf(*c))
                for (const Ref& r : cls->refs)
                    if (r.wire) r.wire(*c, w);
}

// Optional references are remapped too. remap is called untested, so every Ref must have one, even
// if it does nothing.
void Registry::RemapRefs(eng::Component& c, const eng::RefMap& m) const {
    if (const ClassInfo* cls = ExactClassOf(c))
        for (const Ref& r : cls->refs) r.remap(c, m);
}

void Registry::CheckRefs(const eng::Component& c) const {
    const std::vector<std::string> unset = Unset(ExactClassOf(c), c, true);
    // All the missing names are printed before the assertion stops the program, so they can be
    // fixed together.
    for (const std::string& n : unset)
        std::fprintf(stderr, "bombo: %s is not set (object %s)\n", n.c_str(), c.object().name().c_str());
    assert(unset.empty() && "a component starts without a reference it needs");
}

const ClassInfo* Registry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

// Takes the first match in name order, so a component that is both a registered base and a
// registered subclass gets whichever name sorts first.
const ClassInfo* Registry::ClassOf(const eng::Component& c) const {
    for (auto& [name, info] : classes_)
        if (info.is(c)) return &info;
    return nullptr;
}

std::vector<eng::Component*> Registry::Instances(const eng::Scene& scene, const ClassInfo& cls) const {
    std::vector<eng::Component*> out;
    for (eng::Component* c : scene.FindComponents<eng::Component>())
        if (cls.is(*c)) out.push_back(c);
    return out;
}

std::function<void()> Registry::Bind(eng::Component& target, std::string_view op,
                                     std::vector<Value> args) const {
    const ClassInfo* cls = ClassOf(target);
    const Operation* o = cls ? cls->Op(op) : nullptr;
    if (!o) {
        std::fprintf(stderr, "bombo: control bound to unknown operation %.*s\n", int(op.size()), op.data());
        assert(false && "control bound to an unknown operation");
        // An empty action keeps the result callable when assertions are off.
        return [] {};
    }
    eng::Component* t = &target;
    // The arguments are owned by the action, but the target is a raw pointer, and destroyed() is
    // read through it: the component's memory must last as long as the action may run.
    return [t, o, args = std::move(args)] {
        if (!t->destroyed()) o->call(*t, args);
    };
}

}  // namespace reg
