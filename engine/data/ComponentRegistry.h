// The catalogue of component types that scene data can name: each type registers once with its
// type name, its fields and the methods that events in data may call.
//
//   registry.Add<PlayButtonScript>("PlayButtonScript")
//       .Field(FIELD(PlayButtonScript, initialScale))
//       .Field(FIELD(PlayButtonScript, onPlayButtonTapped));
//   registry.Add<MainMenuScene>("MainMenuScene").Method("OnContinueToNextScene", &MainMenuScene::OnContinueToNextScene);
//   registry.Enum<Season>("Season", {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/data/FieldCodec.h"

// A field that data names as the member is called: FIELD(T, member) is `"member", &T::member`,
// so a name is typed once and cannot drift from the member it sets.
#define FIELD(Type, member) #member, &Type::member

namespace engine {

// One named field with its type erased into two functions. For component types, owner must be a
// Component* turned into void*; for structs it must point to the struct itself.
struct FieldInfo {
    std::string name;
    // Returns false when the data could not be read. A ranged field that had to be clamped reports
    // an error but still returns true.
    std::function<bool(void* owner, const DataNode&, BindContext&)> read;
    std::function<std::string(const void* owner)> write;
};

// A method data may call: Bind makes the call once, at load time, with an optional fixed argument.
struct MethodInfo {
    std::string name;
    int arity = 0;
    using Call = std::function<void(Component&, const std::any* args, size_t count)>;
    // Turns an optional fixed argument into a callable. False means no usable call was produced.
    std::function<bool(const DataNode* argument, BindContext&, Call& out)> bind;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Stays empty for types that are abstract or have no default constructor, so test it before
    // calling.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Not owned. Each base must outlive this entry, because lookups follow these pointers.
    std::vector<const TypeInfo*> bases;
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

struct StructInfo {
    std::string name;
    std::vector<FieldInfo> fields;
};

namespace registry_detail {
// Copies argument i into out, or leaves out untouched and returns false if the argument is absent
// or has another type.
template <class P>
bool ReadArg(const std::any* args, size_t i, size_t count, std::decay_t<P>& out) {
    if (i >= count) return false;
    // any_cast needs the exact type and does no conversion: a stored float does not match an int
    // parameter.
    if (auto* v = std::any_cast<std::decay_t<P>>(&args[i])) {
        out = *v;
        return true;
    }
    return false;
}
}  // namespace registry_detail

class ComponentRegistry;

// Adds fields and methods to a TypeInfo through chained calls. It holds only a reference, so the
// entry must outlive the builder.
template <class T>
class TypeBuilder {
public:
    // With no registry, enum fields are written as quoted numbers instead of names.
    TypeBuilder(TypeInfo& info, const ComponentRegistry* registry = nullptr) : info_(info), registry_(registry) {}

    template <class Owner, class F>
    TypeBuilder& Field(const std::string& name, F Owner::*member) {
        std::function<std::string(const void*)> write;
        if constexpr (std::is_enum_v<F>) {
            // Enums print by name, which needs the registry's table.
            const ComponentRegistry* reg = registry_;
            // The enum table is looked up when a value is written, not here, so the enum may be
            // registered after the field. The captured registry must still exist then.
            write = [member, reg](const void* owner) {
                auto v = static_cast<const T*>(static_cast<const Component*>(owner))->*member;
                return JsonQuote(RegistryEnumName(reg, typeid(F), static_cast<int>(v)));
            };
        } else {
            // The cast from void* goes through Component* first because that is the pointer
            // callers pass. Casting straight to T* would give a wrong address where the Component
            // part is not at the start of T.
            write = [member](const void* owner) {
                return FieldCodec<F>::Write(static_cast<const T*>(static_cast<const Component*>(owner))->*member);
            };
        }
        info_.fields.push_back(FieldInfo{
            name,
            [member](void* owner, const DataNode& n, BindContext& ctx) {
                return FieldCodec<F>::Read(n, static_cast<T*>(static_cast<Component*>(owner))->*member, ctx);
            },
            std::move(write)});
        return *this;
    }

    // A number that data may only set within [lowest, highest]: a value beyond is an error (naming
    // the file, object and field) and is clamped, so data cannot ask for absurd amounts.
    template <class Owner, class F>
    requires(std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) TypeBuilder& Field(const std::string& name, F Owner::*member, F lowest,
                                                        F highest) {
        // Registers the field through the unranged overload, which puts it last in the list. The
        // next lines wrap that entry's reader and leave its writer as it is.
        Field(name, member);
        auto plain = std::move(info_.fields.back().read);
        info_.fields.back().read = [plain = std::move(plain), member, lowest, highest](
                                       void* owner, const DataNode& n, BindContext& ctx) {
            F& value = static_cast<T*>(static_cast<Component*>(owner))->*member;
            // Numbers are handled here rather than by the plain reader, whose result would already
            // be narrowed.
            if (n.IsNumber()) {
                // Compared while still wide, so a value far beyond is clamped, not first wrapped
                // into the range by the narrowing.
                bool below = false, above = false;
                if constexpr (std::is_integral_v<F>) {
                    // Take a uint8_t field limited to 0 to 100 and the value 300. Compared as 300
                    // it is clamped to 100, while narrowing first would give 44 and pass. A
                    // fraction is rounded by AsInt before the comparison.
                    const int64_t wide = n.AsInt();
                    // std::cmp_less and std::cmp_greater compare by mathematical value, so a
                    // negative number is not mistaken for a huge one when F is unsigned.
                    below = std::cmp_less(wide, lowest);
                    above = std::cmp_greater(wide, highest);
                    if (!below && !above) value = static_cast<F>(wide);
                } else {
                    const double wide = n.AsDouble();
                    // Written as a negation so that NaN, which fails every comparison, counts as
                    // below and becomes lowest.
                    below = !(wide >= static_cast<double>(lowest));
                    above = wide > static_cast<double>(highest);
                    if (!below && !above) value = static_cast<F>(wide);
                }
                if (below || above) {
                    const F clamped = above ? highest : lowest;
                    ctx.Error(Format("", n.Excerpt(), " is out of range (", lowest, " to ", highest, "); using ",
                                     clamped));
                    value = clamped;
                }
                // A clamped value still counts as read, and the error above is the only sign of
                // it.
                return true;
            }
            // Data that is not a number goes to the plain codec. If that fails, the limits are not
            // applied.
            if (!plain(owner, n, ctx)) return false;
            // The same limits apply to whatever the codec stored, again worded so that NaN is
            // caught.
            if (!(value >= lowest && value <= highest)) {
                const F clamped = value > highest ? highest : lowest;
                ctx.Error(
                    Format("", value, " is out of range (", lowest, " to ", highest, "); using ", clamped));
                value = clamped;
            }
            return true;
        };
        return *this;
    }

    // Registers a member function under a name. The number of parameters picks one of three ways
    // to bind it: none, one that data may fix, or several taken from the event.
    template <class Owner, class R, class... Ps>
    TypeBuilder& Method(const std::string& name, R (Owner::*fn)(Ps...)) {
        MethodInfo m;
        m.name = name;
        m.arity = sizeof...(Ps);
        m.bind = [fn](const DataNode* argument, BindContext& ctx, MethodInfo::Call& out) -> bool {
            if constexpr (sizeof...(Ps) == 0) {
                (void)argument;
                (void)ctx;
                // The cast to T is unchecked, so a call must be given a component that really is a
                // T. BindEventCalls ensures this by finding the method through the component's own
                // registered type.
                out = [fn](Component& c, const std::any*, size_t) { (static_cast<T&>(c).*fn)(); };
                return true;
            } else if constexpr (sizeof...(Ps) == 1) {
                using P = std::decay_t<std::tuple_element_t<0, std::tuple<Ps...>>>;
                if (argument && argument->IsValid()) {
                    P value{};
                    // The argument is decoded once at bind time, and the stored value is then used
                    // for each call whatever the event passes.
                    if (!FieldCodec<P>::Read(*argument, value, ctx)) return false;
                    out = [fn, value](Component& c, const std::any*, size_t) { (static_cast<T&>(c).*fn)(value); };
                    return true;
                }
                // With no fixed argument the event's first argument is used. If it is absent or of
                // another type, the method receives a value-initialised P, such as 0 for an int.
                out = [fn](Component& c, const std::any* args, size_t count) {
                    P value{};
                    registry_detail::ReadArg<P>(args, 0, count, value);
                    (static_cast<T&>(c).*fn)(value);
                };
                return true;
            } else {
                (void)argument;
                (void)ctx;
                // An argument given in data is ignored for methods with two or more parameters;
                // all values come from the event.
                out = [fn](Component& c, const std::any* args, size_t count) {
                    std::tuple<std::decay_t<Ps>...> values{};
                    // The fold over the comma operator runs left to right, so i matches the
                    // parameter position. For a method taking (int, float) and a single int 3, the
                    // parameters become 3 and 0.
                    std::apply([&](auto&... v) {
                        size_t i = 0;
                        ((registry_detail::ReadArg<decltype(v)>(args, i++, count, v)), ...);
                    }, values);
                    std::apply([&](auto&... v) { (static_cast<T&>(c).*fn)(v...); }, values);
                };
                return true;
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Fields and methods of a registered base class apply to this type too.
    TypeBuilder& Base(const TypeInfo* base) {
        // A null base is ignored, so the result of a failed Find may be passed directly. A base
        // has to be registered before this call to have any effect.
        if (base) info_.bases.push_back(base);
        return *this;
    }
    const TypeInfo& info() const { return info_; }

private:
    TypeInfo& info_;
    const ComponentRegistry* registry_;
};

// The struct counterpart of TypeBuilder. Here owner is cast directly to S*, since plain structs
// have no Component part.
template <class S>
class StructBuilder {
public:
    StructBuilder(StructInfo& info) : info_(info) {}
    template <class F>
    StructBuilder& Field(const std::string& name, F S::*member) {
        info_.fields.push_back(FieldInfo{
            name,
            [member](void* owner, const DataNode& n, BindContext& ctx) {
                return FieldCodec<F>::Read(n, static_cast<S*>(owner)->*member, ctx);
            },
            [member](const void* owner) { return FieldCodec<F>::Write(static_cast<const S*>(owner)->*member); }});
        return *this;
    }

private:
    StructInfo& info_;
};

class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();

    // Creates the entry and returns a builder for it. The type can then be found by name or by C++
    // type.
    template <class T>
    TypeBuilder<T> Add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [] {
                auto c = std::make_unique<T>();
                // Has to run here, while the concrete type T is still known; afterwards only a
                // Component pointer remains.
                MarkOverriddenHooks<T>(*c);
                return std::unique_ptr<Component>(std::move(c));
            };
        }
        // Taken before the unique_ptr is moved from. The TypeInfo itself stays where it is on the
        // heap, so the reference and the byType_ pointer hold as the maps grow.
        TypeInfo& ref = *info;
        byName_[name] = std::move(info);
        byType_[typeid(T)] = &ref;
        return TypeBuilder<T>(ref, this);
    }

    // Registering an enum again replaces its whole table. The order of values matters when two
    // names share a number, since the first is the one printed.
    template <class E>
    void Enum(const std::string& name, std::vector<std::pair<std::string, int>> values) {
        enums_[typeid(E)] = EnumInfo{name, std::move(values)};
    }

    template <class S>
    StructBuilder<S> Struct(const std::string& name) {
        // Finds or creates the entry, so a second call for the same struct adds to its existing
        // fields. References to std::map entries survive later insertions, which keeps the builder
        // valid.
        auto& info = structs_[typeid(S)];
        info.name = name;
        return StructBuilder<S>(info);
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered type of a live component (by its dynamic type).
    const TypeInfo* TypeOf(const Component& c) const;
    // A field by name, searching base types too.
    const FieldInfo* FindField(const TypeInfo& t, const std::string& name) const;
    const MethodInfo* FindMethod(const TypeInfo& t, const std::string& name) const;
    std::vector<std::string> TypeNames() const;

    // Enum tables (also used by probes to print names).
    struct EnumInfo {
        std::string name;
        std::vector<std::pair<std::string, int>> values;
    };
    const EnumInfo* FindEnum(std::type_index type) const;
    const StructInfo* FindStruct(std::type_index type) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    // Points into the entries owned by byName_.
    std::map<std::type_index, const TypeInfo*> byType_;
    std::map<std::type_index, EnumInfo> enums_;
    std::map<std::type_index, StructInfo> structs_;
};

// Events in data: a list of calls, each {"target": "Path/To/Object", "component": "Type",
// "method": "Name", "argument": value (optional)}. The component may be left out when the
// target has exactly one component with that method.
bool BindEventCalls(const DataNode& n, BindContext& ctx,
                    std::function<void(Ref<Component>, MethodInfo::Call)> add);

// Lets an event be a field in data: reading adds one persistent call for each entry that binds.
template <class... Args>
struct FieldCodec<Event<Args...>> {
    static bool Read(const DataNode& n, Event<Args...>& out, BindContext& ctx) {
        // Calls are added when the deferred steps run, so the event must stay at this address
        // until then.
        Event<Args...>* ev = &out;
        return BindEventCalls(n, ctx, [ev](Ref<Component> target, MethodInfo::Call call) {
            ev->AddPersistentCall([target, call](Args... args) {
                Component* c = target.get();
                // The target is looked up on each call, and the call is skipped if it is gone.
                if (!c) return;
                if constexpr (sizeof...(Args) == 0) {
                    call(*c, nullptr, 0);
                } else {
                    // std::any stores decayed copies, the same types ReadArg asks for. An
                    // Event<const std::string&> therefore packs a std::string.
                    std::any packed[] = {std::any(args)...};
                    call(*c, packed, sizeof...(Args));
                }
            });
        });
    }
    // Gives a count for display, such as {"calls":2}. Read expects a list and does not accept this
    // form.
    static std::string Write(const Event<Args...>& e) {
        return "{\"calls\":" + std::to_string(e.persistentCallCount()) + "}";
    }
};

}  // namespace engine
