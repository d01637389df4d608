/*
 * Turns values from scene data into component fields, references and event calls, using the types,
 * enums and structs registered at startup or later. Readers check a DataNode at once, and on bad
 * input they report through BindContext::Error and return false. Anything that names another
 * object goes through ctx.Defer instead, so its lookup may run after the reader has returned true.
 * Such late failures show up as logged errors, not in the return value.
 */
#include "engine/data/ComponentRegistry.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/Resources.h"

namespace engine {

void BindContext::Error(const std::string& message) {
    ++errors;
    std::string line = file;
    if (!objectPath.empty()) line += ": object \"" + objectPath + "\"";
    if (!field.empty()) line += ": field \"" + field + "\"";
    world.log().Error(line + ": " + message);
}

// Own fields come first, then the bases depth-first in the order they were added. The first match
// wins, so a type's own field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    for (auto* b : bases)
        if (auto* f = b->FindField(n)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    for (auto* b : bases)
        if (auto* m = b->FindMethod(n)) return m;
    return nullptr;
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The component's own type name is tried first. The C++ dynamic type is the fallback when that
// name is empty or not registered.
const TypeInfo* ComponentRegistry::TypeOf(const Component& c) const {
    if (!c.typeName().empty())
        if (auto* t = Find(c.typeName())) return t;
    return Find(std::type_index(typeid(c)));
}

const FieldInfo* ComponentRegistry::FindField(const TypeInfo& t, const std::string& name) const {
    return t.FindField(name);
}

const MethodInfo* ComponentRegistry::FindMethod(const TypeInfo& t, const std::string& name) const {
    return t.FindMethod(name);
}

// Names come out sorted, as byName_ is a std::map, not in registration order.
std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

// The pointer refers into the map entry. Registering further enums does not move it, as std::map
// nodes stay in place.
const ComponentRegistry::EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const StructInfo* ComponentRegistry::FindStruct(std::type_index type) const {
    auto it = structs_.find(type);
    return it == structs_.end() ? nullptr : &it->second;
}

// --- codec helpers -----------------------------------------------------------------------------

bool RegistryEnumFromData(ComponentRegistry& r, std::type_index type, const DataNode& n, int& out,
                          BindContext& ctx) {
    if (n.IsInteger()) {
        const int64_t v = n.AsInt();
        // Checked while still 64 bits wide: 4294967297 would otherwise narrow to 1 and pass as a
        // real value. Numbers are not compared with the registered names, so an integer with no
        // name is accepted.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return ctx.Error(n.Excerpt() + " is not a value of this field"), false;
        out = static_cast<int>(v);
        return true;
    }
    const auto* e = r.FindEnum(type);
    if (!n.IsString()) return ctx.Error(std::string("expected an enum name or number, found ") + n.TypeName()), false;
    if (!e) return ctx.Error("enum names are not registered for this field; use a number"), false;
    for (auto& [name, value] : e->values)
        if (name == n.AsString()) {
            out = value;
            return true;
        }
    return ctx.Error("\"" + n.AsString() + "\" is not a value of " + e->name), false;
}

// Without a registry, a table or a matching entry the result is the decimal number. If two names
// share a value, the one listed first is printed.
std::string RegistryEnumName(const ComponentRegistry* r, std::type_index type, int value) {
    if (r)
        if (const auto* e = r->FindEnum(type))
            for (auto& [name, v] : e->values)
                if (v == value) return name;
    return std::to_string(value);
}

// Only the keys present in the data are read, so members that are not mentioned keep the value
// they had. An unknown key or a failed member makes the result false, but the remaining keys are
// still read so that one load reports all their errors.
bool RegistryReadStruct(ComponentRegistry& r, std::type_index type, void* target, const DataNode& n,
                        BindContext& ctx) {
    const StructInfo* s = r.FindStruct(type);
    if (!s) return ctx.Error("this kind of field cannot be set from data"), false;
    if (!n.IsObject()) return ctx.Error(std::string("expected an object for ") + s->name + ", found " + n.TypeName()), false;
    bool ok = true;
    std::string outer = ctx.field;
    for (auto& key : n.Keys()) {
        const FieldInfo* f = nullptr;
        for (auto& fi : s->fields)
            if (fi.name == key) f = &fi;
        // Extends the field path for nested errors: inside "Pond.wave", key "height" reports as
        // "Pond.wave.height". It is rebuilt from outer for each key and put back after the loop,
        // as the caller goes on using ctx.
        ctx.field = outer + "." + key;
        if (!f) {
            ctx.Error(s->name + " has no field \"" + key + "\"");
            ok = false;
            continue;
        }
        // The read stands left of && so that it still runs once ok is false.
        ok = f->read(target, n.Get(key), ctx) && ok;
    }
    ctx.field = outer;
    return ok;
}

// An invalid template is returned as it is after the error; the Template codec tests valid() to
// report failure.
Template LoadTemplateFor(BindContext& ctx, const std::string& path) {
    Template t = ctx.world.service<Resources>().LoadTemplate(path);
    if (!t.valid()) ctx.Error("template \"" + path + "\" could not be loaded");
    return t;
}

// The context's own resolver goes first, so a build can find its own objects before the path is
// looked up in the whole world.
Object* ResolveObjectPath(BindContext& ctx, const std::string& path) {
    if (ctx.resolve)
        if (Object* o = ctx.resolve(path)) return o;
    return ctx.world.Find(path);
}

bool ReadColor(const DataNode& n, Color& out, BindContext& ctx) {
    if (n.IsString()) {
        if (Color::FromHex(n.AsString().c_str(), out)) return true;
        return ctx.Error("\"" + n.AsString() + "\" is not a colour (#rrggbb or #rrggbbaa)"), false;
    }
    // Alpha starts at 1, not at the old alpha, so [0.2, 0.4, 0.6] gives an opaque colour. The
    // other channels start from out, which matters for the object form, where a channel may be
    // missing.
    float v[4] = {out.r, out.g, out.b, 1};
    if (!ReadFloats(n, v, 4, 3, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Elements that the data does not give keep what the caller put in out: with count 3 and minCount
// 2, [5, 6] leaves out[2] alone. A list that fails midway has already written its earlier
// elements, so callers pass a scratch array and copy it on success.
bool ReadFloats(const DataNode& n, float* out, int count, int minCount, BindContext& ctx) {
    static const char* names[] = {"x", "y", "z", "w"};
    static const char* colorNames[] = {"r", "g", "b", "a"};
    if (n.IsArray()) {
        if (static_cast<int>(n.Size()) < minCount || static_cast<int>(n.Size()) > count)
            return ctx.Error("expected " + std::to_string(minCount) + " to " + std::to_string(count) + " numbers"), false;
        for (size_t i = 0; i < n.Size(); ++i) {
            if (!n[i].IsNumber()) return ctx.Error("expected numbers in the list"), false;
            out[i] = static_cast<float>(n[i].AsDouble());
        }
        return true;
    }
    if (n.IsObject()) {
        for (int i = 0; i < count; ++i) {
            DataNode v = n.Get(names[i]);
            // "x" is preferred and "r" is the fallback for the same slot, so one reader serves
            // vectors and colours. minCount is not applied to the object form.
            if (!v.IsValid()) v = n.Get(colorNames[i]);
            if (v.IsValid()) out[i] = static_cast<float>(v.AsDouble());
        }
        return true;
    }
    if (n.IsNumber() && minCount <= 1) {
        out[0] = static_cast<float>(n.AsDouble());
        return true;
    }
    return ctx.Error(std::string("expected a list of numbers, found ") + n.TypeName()), false;
}

bool FieldCodec<Ref<Object>>::Read(const DataNode& n, Ref<Object>& out, BindContext& ctx) {
    if (n.IsNull()) {
        out.Reset();
        return true;
    }
    if (!n.IsString()) return ctx.Error(std::string("expected an object path, found ") + n.TypeName()), false;
    std::string path = n.AsString();
    Ref<Object>* slot = &out;
    // The step keeps its own copy of the context, since ctx.field and the object path may have
    // changed by the time it runs, and an error must name this field. Only the address of out is
    // kept, so out must not move before then.
    BindContext copy = ctx;
    ctx.Defer([slot, path, copy]() mutable {
        Object* o = ResolveObjectPath(copy, path);
        if (!o) return copy.Error("no object at \"" + path + "\"");
        slot->Reset(o);
    });
    return true;
}

std::string FieldCodec<Ref<Object>>::Write(const Ref<Object>& v) {
    return v ? JsonQuote(v->path()) : "null";
}

// A component matches by its own type name or by being exactly the registered C++ type; derived
// types do not match through their base.
Component* FindComponentOn(Object& o, const std::string& typeName, ComponentRegistry& r, size_t nth) {
    const TypeInfo* t = r.Find(typeName);
    for (auto& c : o.components()) {
        if (c->internal().destroyed) continue;
        const Component& component = *c;
        bool match = c->typeName() == typeName || (t && std::type_index(typeid(component)) == t->type);
        // nth counts down on matches only, as && skips the decrement otherwise. With nth = 1 the
        // first match lowers it to 0 and the second is returned.
        if (match && nth-- == 0) return c.get();
    }
    return nullptr;
}

std::string ObjectPathOf(const Object* o) { return o ? o->path() : ""; }

// The result covers only the shape of the list. A malformed call is reported and skipped while the
// others are still bound.
bool BindEventCalls(const DataNode& n, BindContext& ctx, std::function<void(Ref<Component>, MethodInfo::Call)> add) {
    if (n.IsNull()) return true;
    if (!n.IsArray()) return ctx.Error(std::string("expected a list of calls, found ") + n.TypeName()), false;
    bool ok = true;
    for (size_t i = 0; i < n.Size(); ++i) {
        DataNode call = n[i];
        std::string target = call.Get("target").AsString();
        std::string type = call.Get("component").AsString();
        std::string method = call.Get("method").AsString();
        if (target.empty() || method.empty()) {
            ctx.Error("call " + std::to_string(i) + " needs \"target\" and \"method\"");
            ok = false;
            continue;
        }
        // The argument's JSON is kept by the document, which lives as long as the loaded data.
        DataNode argument = call.Get("argument");
        BindContext copy = ctx;
        ctx.Defer([copy, target, type, method, argument, add]() mutable {
            Object* o = ResolveObjectPath(copy, target);
            if (!o) return copy.Error("event target \"" + target + "\" not found");
            for (auto& c : o->components()) {
                if (c->internal().destroyed) continue;
                const TypeInfo* t = copy.registry.TypeOf(*c);
                // With no type given, any registered component may match, and the first one having
                // the method is taken.
                if (!t || (!type.empty() && t->name != type && c->typeName() != type)) continue;
                const MethodInfo* m = t->FindMethod(method);
                if (!m) continue;
                MethodInfo::Call bound;
                // No argument in the data passes null, so the bound call takes the event's own
                // arguments. If binding fails, the search ends here without trying later
                // components.
                if (!m->bind(argument.IsValid() ? &argument : nullptr, copy, bound)) return;
                add(Ref<Component>(c.get()), std::move(bound));
                return;
            }
            copy.Error("\"" + target + "\" has no " + (type.empty() ? std::string("component") : type) +
                       " with a method \"" + method + "\"");
        });
    }
    return ok;
}

}  // namespace engine
