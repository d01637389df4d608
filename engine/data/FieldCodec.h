// How a field's value is read from scene data and written for probes. Specialise FieldCodec<T>
// for a new kind of value; plain structs can instead be registered with ComponentRegistry::Struct.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/BindContext.h"
#include "engine/data/DataNode.h"
#include "engine/data/Template.h"

namespace engine {

class Object;
class Component;

// Implemented in ComponentRegistry.cpp; used by the enum and struct codecs.
bool RegistryEnumFromData(ComponentRegistry& r, std::type_index type, const DataNode& n, int& out,
                          BindContext& ctx);
std::string RegistryEnumName(const ComponentRegistry* r, std::type_index type, int value);
bool RegistryReadStruct(ComponentRegistry& r, std::type_index type, void* target, const DataNode& n,
                        BindContext& ctx);
Template LoadTemplateFor(BindContext& ctx, const std::string& path);
Object* ResolveObjectPath(BindContext& ctx, const std::string& path);

// This general case takes every type without a codec of its own: enums go through a name lookup in
// the registry, anything else is read as a registered struct. Enable exists only so that partial
// specialisations further down can switch themselves on by a condition.
template <class T, class Enable = void>
struct FieldCodec {
    static bool Read(const DataNode& n, T& out, BindContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            // The value goes through a plain int because the registry works without knowing the
            // enum type. A failed lookup returns before the assignment, so out keeps its earlier
            // value.
            int v = 0;
            if (!RegistryEnumFromData(ctx.registry, typeid(T), n, v, ctx)) return false;
            out = static_cast<T>(v);
            return true;
        } else {
            return RegistryReadStruct(ctx.registry, typeid(T), &out, n, ctx);
        }
    }
    // No BindContext reaches Write, so the enum name is asked for with a null registry. The branch
    // must be if constexpr, since a struct could not be cast to int. Structs come out as an empty
    // object, so their contents cannot be recovered from this text.
    static std::string Write(const T& v) {
        if constexpr (std::is_enum_v<T>) return JsonQuote(RegistryEnumName(nullptr, typeid(T), static_cast<int>(v)));
        else return "{}";
    }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const DataNode& n, bool& out, BindContext& ctx) {
        // The comma expression reports the error and then yields false; the codecs below use the
        // same form. Numbers are accepted as well as booleans, and on any other kind out is left
        // untouched.
        if (!n.IsBool() && !n.IsNumber()) return ctx.Error(std::string("expected true or false, found ") + n.TypeName()), false;
        out = n.AsBool();
        return true;
    }
    static std::string Write(bool v) { return v ? "true" : "false"; }
};

// A whole number from data bounded to what T holds while it is still 64 bits wide: narrowing
// first would wrap 1e12 into some unrelated value that a later range check accepts.
template <class T>
void ReadWholeNumber(const DataNode& n, T& out, BindContext& ctx) {
    using Limits = std::numeric_limits<T>;
    // An unsigned T starts at 0, so -5 read into an unsigned field is reported and becomes 0.
    constexpr int64_t lowest = std::is_signed_v<T> ? static_cast<int64_t>(Limits::min()) : 0;
    // For uint64_t the maximum does not fit in int64_t, so the bound stops at the largest int64_t.
    // cmp_greater compares by value, where a plain > between signed and unsigned could convert one
    // side first.
    constexpr int64_t highest = std::cmp_greater(Limits::max(), std::numeric_limits<int64_t>::max())
                                    ? std::numeric_limits<int64_t>::max()
                                    : static_cast<int64_t>(Limits::max());
    const int64_t wide = n.AsInt();
    const int64_t bounded = std::clamp(wide, lowest, highest);
    // Out of range is reported but does not fail the read. For example, 300 for a uint8_t field
    // logs an error, stores 255, and the caller still returns true.
    if (bounded != wide)
        ctx.Error(n.Excerpt() + " is out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) +
                  "); using " + std::to_string(bounded));
    out = static_cast<T>(bounded);
}

// Covers integers and floating point types alike. The standard trait counts bool as arithmetic, so
// it is excluded by hand and left to its own codec.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const DataNode& n, T& out, BindContext& ctx) {
        if (!n.IsNumber()) return ctx.Error(std::string("expected a number, found ") + n.TypeName()), false;
        // Only whole numbers go through the clamping helper; floating point fields are converted
        // directly from the double.
        if constexpr (std::is_integral_v<T>) ReadWholeNumber(n, out, ctx);
        else out = static_cast<T>(n.AsDouble());
        return true;
    }
    static std::string Write(T v) {
        if constexpr (std::is_integral_v<T>) return std::to_string(v);
        else return JsonNumber(static_cast<double>(v));
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const DataNode& n, std::string& out, BindContext& ctx) {
        // Numbers and booleans are not turned into text: a string field given 5 reports an error
        // and keeps its old value.
        if (!n.IsString()) return ctx.Error(std::string("expected a string, found ") + n.TypeName()), false;
        out = n.AsString();
        return true;
    }
    static std::string Write(const std::string& v) { return JsonQuote(v); }
};

// [x, y] or {"x": .., "y": ..}
bool ReadFloats(const DataNode& n, float* out, int count, int minCount, BindContext& ctx);
// "#rrggbb", "#rrggbbaa" or [r, g, b, a?]; out of line, as the error text's joins inlined into
// every colour field make GCC 12 report a false overflow.
bool ReadColor(const DataNode& n, Color& out, BindContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const DataNode& n, Vec2& out, BindContext& ctx) {
        float v[2] = {out.x, out.y};
        if (!ReadFloats(n, v, 2, 2, ctx)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static std::string Write(Vec2 v) { return JsonNumberList({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const DataNode& n, Vec3& out, BindContext& ctx) {
        float v[3] = {out.x, out.y, out.z};
        if (!ReadFloats(n, v, 3, 2, ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static std::string Write(Vec3 v) { return JsonNumberList({v.x, v.y, v.z}); }
};

// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1
template <>
struct FieldCodec<Color> {
    static bool Read(const DataNode& n, Color& out, BindContext& ctx) { return ReadColor(n, out, ctx); }
    static std::string Write(Color c) { return JsonNumberList({c.r, c.g, c.b, c.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const DataNode& n, std::vector<T>& out, BindContext& ctx) {
        if (!n.IsArray()) return ctx.Error(std::string("expected a list, found ") + n.TypeName()), false;
        // The list replaces the old contents instead of merging with them, so an override must
        // repeat the elements it wants to keep. The full size is set before any element is read: a
        // Ref element hands its address to a deferred step, and growing the vector element by
        // element could move it.
        out.clear();
        out.resize(n.Size());
        bool ok = true;
        for (size_t i = 0; i < n.Size(); ++i) {
            T& slot = out[i];
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::Read(n[i], b, ctx) && ok;
                slot = b;
            } else {
                // The read stands left of && so that it runs even after an earlier element failed.
                // With ok first, short-circuiting would skip the remaining elements and their
                // errors would go unreported.
                ok = FieldCodec<T>::Read(n[i], slot, ctx) && ok;
            }
        }
        return ok;
    }
    static std::string Write(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ",";
            s += FieldCodec<T>::Write(v[i]);
        }
        return s + "]";
    }
};

// An object by its path in the scene ("Pond/Surface"); resolved once everything is built.
// The target Ref must outlive the load: fields of components do.
template <>
struct FieldCodec<Ref<Object>> {
    static bool Read(const DataNode& n, Ref<Object>& out, BindContext& ctx);
    static std::string Write(const Ref<Object>& v);
};

// The live component of that type on o (the nth of them, counting from 0), or null.
Component* FindComponentOn(Object& o, const std::string& typeName, ComponentRegistry& r, size_t nth = 0);
std::string ObjectPathOf(const Object* o);

// A component by the path of its object ({"object": "Pond", "component": "PondScript"} or just
// the path, taking the first component of the field's type).
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object>>> {
    // For a path this only records what to look for and returns true. Whether the object and
    // component exist is known when the deferred step runs, and failures are reported there.
    static bool Read(const DataNode& n, Ref<T>& out, BindContext& ctx) {
        if (n.IsNull()) {
            out.Reset();
            return true;
        }
        std::string path, type;
        if (n.IsString()) {
            path = n.AsString();
        } else if (n.IsObject()) {
            path = n.Get("object").AsString();
            type = n.Get("component").AsString();
        } else {
            return ctx.Error(std::string("expected an object path, found ") + n.TypeName()), false;
        }
        Ref<T>* slot = &out;
        // The caller's context may be a local that is gone by the time the step runs, as it is in
        // SceneBuilder::BuildComponents, so the step carries its own copy. It is mutable because
        // reporting an error and resolving a path need a non-const context.
        BindContext copy = ctx;
        ctx.Defer([slot, path, type, copy]() mutable {
            Object* o = ResolveObjectPath(copy, path);
            if (!o) return copy.Error("no object at \"" + path + "\"");
            T* c = nullptr;
            // A named component that exists but is not a T becomes null through the cast, and so
            // ends in the same error as one that is absent. Without a name, the field's own type
            // does the choosing.
            if (!type.empty()) c = dynamic_cast<T*>(FindComponentOn(*o, type, copy.registry));
            else c = o->GetComponent<T>();
            if (!c) return copy.Error("\"" + path + "\" has no component of the field's type" +
                                      (type.empty() ? std::string() : " (" + type + ")"));
            slot->Reset(c);
        });
        return true;
    }
    // Only the object's path is written, not which component was meant; reading it back takes the
    // object's first component of type T. An empty reference, or a target that is not a Component,
    // gives null.
    static std::string Write(const Ref<T>& v) {
        T* c = v.get();
        if (!c) return "null";
        auto* comp = dynamic_cast<Component*>(c);
        return comp ? JsonQuote(ObjectPathOf(&comp->object())) : "null";
    }
};

// A template by resource path ("HomeScenePrefabs/ForestScene").
template <>
struct FieldCodec<Template> {
    // Unlike object references, templates are loaded at once, because they do not depend on what
    // the scene has built so far. out is assigned before validity is checked, so a failed load
    // replaces the previous template with an invalid one.
    static bool Read(const DataNode& n, Template& out, BindContext& ctx) {
        if (n.IsNull()) {
            out = {};
            return true;
        }
        if (!n.IsString()) return ctx.Error(std::string("expected a template path, found ") + n.TypeName()), false;
        out = LoadTemplateFor(ctx, n.AsString());
        return out.valid();
    }
    static std::string Write(const Template& t) { return JsonQuote(t.resourcePath); }
};

}  // namespace engine
