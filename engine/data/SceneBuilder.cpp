/*
 * Turns parsed scene and template data into live objects. BuildScene and BuildTemplate feed
 * entries to BuildObject, which calls itself for children and nested templates and leaves the
 * fields to ApplyObjectFields and BuildComponents. References between objects are queued in
 * fixups_ while building, because their targets may not exist yet; the caller must run Finish once
 * everything is built. Faults are logged and counted in errors_, and building carries on with what
 * remains.
 */
#include "engine/data/SceneBuilder.h"

#include <map>

#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {
constexpr int kMaxDepth = 64;  // templates that include themselves stop here

const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "comment"};

// A template's root as its references see it: by the name the template gives it, even when the
// instance is renamed.
struct TemplateScope {
    // Null until the instance has been built; FindFrom finds nothing before that.
    Object* root = nullptr;
    std::string name;
};

// If the first part names the root, the rest is searched below it; otherwise the whole path is.
// With a template root "Pond" renamed to "Pond2", both "Pond/Surface" and "Pond2/Surface" look for
// "Surface" under that root.
Object* FindFrom(const TemplateScope& scope, const std::string& path) {
    Object* root = scope.root;
    if (!root) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    if (first == scope.name || first == root->name())
        return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    return root->Find(path);
}
}  // namespace

SceneBuilder::SceneBuilder(ObjectWorld& world, std::string sourceName)
    : world_(world), source_(std::move(sourceName)) {}

// o may be null for faults that belong to no object. Callers that reject an entry pass its parent,
// since the entry has no object of its own.
void SceneBuilder::Error(const std::string& file, const Object* o, const std::string& message) {
    ++errors_;
    std::string line = file;
    if (o) line += ": object \"" + o->path() + "\"";
    world_.log().Error(line + ": " + message);
}

Object* SceneBuilder::ResolveInRoots(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name() != first) continue;
        Object* o = slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
        // Root names may repeat, so a root that matches but lacks the rest of the path does not
        // end the search.
        if (o) return o;
    }
    return nullptr;
}

void SceneBuilder::BuildScene(const DataNode& root, const std::function<bool(const DataNode&)>& keep) {
    DataNode objects = root.Get("objects");
    if (!objects.IsArray()) {
        Error(source_, nullptr, "a scene file needs an \"objects\" list");
        return;
    }
    // The roots are searched when a step calls this, not now, so a reference can name an object
    // that comes later in the list. It captures this, so the builder must outlive the steps.
    auto resolve = [this](const std::string& path) { return ResolveInRoots(path); };
    for (size_t i = 0; i < objects.Size(); ++i) {
        // The filter sees top-level entries only; an empty function keeps them all.
        if (keep && !keep(objects[i])) continue;
        if (Object* o = BuildObject(objects[i], nullptr, source_, resolve, 0)) roots_.push_back(o);
    }
}

Object* SceneBuilder::BuildTemplate(const JsonDocument& doc, const std::string& resourcePath, Object* parent) {
    (void)resourcePath;
    DataNode root = DataNode::Root(doc);
    // Shared because the resolver is copied into queued steps before the root exists. Filling the
    // holder after the build makes the root visible to all those copies.
    auto holder = std::make_shared<TemplateScope>();
    // References inside a template are relative to its own root.
    auto resolve = [holder](const std::string& path) -> Object* { return FindFrom(*holder, path); };
    Object* o = BuildObject(root, parent, doc.sourceName(), resolve, 0);
    *holder = {o, o ? o->name() : ""};
    if (o) roots_.push_back(o);
    return o;
}

// Returns null when the entry is refused. An entry with a template first builds the template's
// root and then applies its own fields, components and children on top of it.
Object* SceneBuilder::BuildObject(const DataNode& entry, Object* parent, const std::string& file,
                                  const std::function<Object*(const std::string&)>& resolve, int depth) {
    if (!entry.IsObject()) {
        Error(file, parent, std::string("expected an object entry, found ") + entry.TypeName());
        return nullptr;
    }
    // Children and templates both add a level. Top entries start at 0, so level 64 is still built
    // and 65 is refused.
    if (depth > kMaxDepth) {
        Error(file, parent, "objects nest too deeply (a template that contains itself?)");
        return nullptr;
    }
    Object* o = nullptr;
    std::string entryFile = file;
    std::function<Object*(const std::string&)> entryResolve = resolve;
    if (DataNode t = entry.Get("template"); t.IsValid()) {
        std::string path = t.AsString();
        Template tpl = world_.service<Resources>().LoadTemplate(path);
        // The whole entry is dropped here, including the components and children written beside
        // the template key.
        if (!tpl.valid()) {
            Error(file, parent, "template \"" + path + "\" could not be loaded");
            return nullptr;
        }
        // A DataNode is a bare pointer into its document, so the document is held here to keep
        // such nodes valid beyond this call.
        keepAlive_.push_back(tpl.data);
        auto holder = std::make_shared<TemplateScope>();
        auto inner = [holder](const std::string& p) -> Object* { return FindFrom(*holder, p); };
        // The template's own file name is passed down so that errors inside it point there. The
        // name stored in the holder afterwards is the one the template gave, as this entry's
        // rename is applied further below.
        o = BuildObject(DataNode::Root(*tpl.data), parent, tpl.data->sourceName(), inner, depth + 1);
        if (!o) return nullptr;
        *holder = {o, o->name()};
        // Overrides written in this file resolve inside the instance first, then in this file.
        entryResolve = [inner, resolve](const std::string& p) -> Object* {
            if (Object* r = inner(p)) return r;
            return resolve ? resolve(p) : nullptr;
        };
    } else {
        o = world_.CreateObject(entry.Get("name").AsString("Object"), parent);
    }
    // An unknown key is reported, but the object is still built from the others. "comment" is
    // accepted without being listed in the message.
    for (auto& key : entry.Keys()) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) Error(entryFile, o, "unknown key \"" + key + "\" (expected one of name, tag, active, position, "
                                        "rotation, scale, components, children, template)");
    }
    // The name is applied before components and children are built, so their error messages show
    // the object's final path.
    ApplyObjectFields(*o, entry, entryFile);
    if (DataNode comps = entry.Get("components"); comps.IsValid()) BuildComponents(*o, comps, entryFile, entryResolve);
    if (DataNode children = entry.Get("children"); children.IsValid()) {
        if (!children.IsArray()) {
            Error(entryFile, o, "\"children\" must be a list");
        } else {
            // A child that cannot be built has already been reported, so its null result is
            // ignored and its siblings are still built.
            for (size_t i = 0; i < children.Size(); ++i) BuildObject(children[i], o, entryFile, entryResolve, depth + 1);
        }
    }
    return o;
}

void SceneBuilder::ApplyObjectFields(Object& o, const DataNode& entry, const std::string& file) {
    // No fixup list or resolver is given, because the fields read here are plain numbers and
    // vectors that never defer a step.
    BindContext ctx{world_, world_.service<ComponentRegistry>(), file, o.path(), "", nullptr, {}};
    if (DataNode n = entry.Get("name"); n.IsString()) o.SetName(n.AsString());
    if (DataNode n = entry.Get("tag"); n.IsString()) o.SetTag(n.AsString());
    if (DataNode n = entry.Get("position"); n.IsValid()) {
        // Reading starts from the current position, so an override on a template instance can
        // leave a coordinate as it was.
        Vec3 p = o.localPosition();
        ctx.field = "position";
        if (FieldCodec<Vec3>::Read(n, p, ctx)) o.SetLocalPosition(p);
    }
    if (DataNode n = entry.Get("rotation"); n.IsValid()) {
        float r = 0;
        ctx.field = "rotation";
        if (FieldCodec<float>::Read(n, r, ctx)) o.SetLocalRotation(r);
    }
    if (DataNode n = entry.Get("scale"); n.IsValid()) {
        ctx.field = "scale";
        if (n.IsNumber()) {
            float s = static_cast<float>(n.AsDouble());
            // A single number scales x and y only: 2 gives {2, 2, 1}.
            o.SetLocalScale({s, s, 1});
        } else {
            Vec3 s = o.localScale();
            if (FieldCodec<Vec3>::Read(n, s, ctx)) o.SetLocalScale(s);
        }
    }
    if (DataNode n = entry.Get("active"); n.IsValid()) o.SetActive(n.AsBool(true));
    errors_ += ctx.errors;
}

void SceneBuilder::BuildComponents(Object& o, const DataNode& list, const std::string& file,
                                   const std::function<Object*(const std::string&)>& resolve) {
    if (!list.IsArray()) {
        Error(file, &o, "\"components\" must be a list");
        return;
    }
    ComponentRegistry& reg = world_.service<ComponentRegistry>();
    // The kth entry of a type overrides the object's kth component of that type (one a template
    // made) or adds one: two colliders or two sounds on one object stay two.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode entry = list[i];
        std::string type = entry.Get("type").AsString();
        if (type.empty()) {
            Error(file, &o, "component " + std::to_string(i) + " has no \"type\"");
            continue;
        }
        const TypeInfo* info = reg.Find(type);
        if (!info) {
            Error(file, &o, "unknown component type \"" + type + "\"");
            continue;
        }
        // The count goes up after use, so entries A, B, A ask for A number 0, B number 0 and A
        // number 1. If a template made one A, the first entry changes it and the second finds none
        // and adds one.
        Component* c = FindComponentOn(o, type, reg, seen[type]++);
        if (!c) {
            // Such a type can still be configured when the object already has the component; only
            // adding a new one is refused.
            if (!info->create) {
                Error(file, &o, "component type \"" + type + "\" cannot be made from data");
                continue;
            }
            c = o.AddComponentInstance(info->create(), type);
        }
        if (DataNode en = entry.Get("enabled"); en.IsBool()) c->SetEnabled(en.AsBool());
        for (auto& key : entry.Keys()) {
            if (key == "type" || key == "enabled" || key == "comment") continue;
            // Each key gets a fresh context, so errors name the exact field and ctx.errors covers
            // that key alone. Passing fixups_ lets reference fields queue their lookup.
            BindContext ctx{world_, reg, file, o.path(), type + "." + key, &fixups_, resolve};
            const FieldInfo* f = info->FindField(key);
            if (!f) {
                ctx.Error(type + " has no field \"" + key + "\"");
                // Counted by hand because the continue skips the line that adds ctx.errors.
                ++errors_;
                continue;
            }
            f->read(c, entry.Get(key), ctx);
            errors_ += ctx.errors;
        }
    }
}

// Call this after the last build call, while the objects are still alive. Steps run in the order
// they were queued, so when a template and an override both set the same reference to a path, the
// override's step runs later and wins.
void SceneBuilder::Finish() {
    // Steps may add steps (a reference inside a just-resolved template).
    for (size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    // Emptied so that a second call does not repeat steps already run.
    fixups_.clear();
}

}  // namespace engine
