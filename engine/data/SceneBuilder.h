// Builds objects from scene and template data. Every object and component of one build is made
// and its fields bound first; references resolve once the whole tree exists; then the World runs
// the creation steps (see World::BeginBatch).
//
// An object entry:
//   {"name": "Pond", "tag": "Water", "active": true,
//    "position": [x, y] or [x, y, z], "rotation": degrees, "scale": s or [x, y] or [x, y, z],
//    "components": [{"type": "PondScript", "field": value, ...}, ...],
//    "children": [ object entries ]}
// or an instance of a template, with the same keys as overrides:
//   {"template": "HomeScenePrefabs/SceneIcon", "name": "Icon1", "position": [...],
//    "components": [{"type": "AnimatedSceneIcon", "iconType": "WINTER"}]}
// A component entry whose type the template's root already carries sets fields on it; other
// entries add components. Children entries add children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataNode.h"

namespace engine {

class ObjectWorld;
class Object;
struct BindContext;

class SceneBuilder {
public:
    SceneBuilder(ObjectWorld& world, std::string sourceName);

    // Builds every entry of a scene file's "objects" list as root objects (only those `keep`
    // accepts, when given).
    void BuildScene(const DataNode& root, const std::function<bool(const DataNode& entry)>& keep = {});
    // Builds a template tree below parent (which may be null) and returns its root.
    Object* BuildTemplate(const JsonDocument& doc, const std::string& resourcePath, Object* parent);
    // Runs the deferred reference steps; call once everything is built.
    void Finish();

    int errorCount() const { return errors_; }
    const std::vector<Object*>& roots() const { return roots_; }

private:
    Object* BuildObject(const DataNode& entry, Object* parent, const std::string& file,
                        const std::function<Object*(const std::string&)>& resolve, int depth);
    void ApplyObjectFields(Object& o, const DataNode& entry, const std::string& file);
    void BuildComponents(Object& o, const DataNode& list, const std::string& file,
                         const std::function<Object*(const std::string&)>& resolve);
    void Error(const std::string& file, const Object* o, const std::string& message);
    Object* ResolveInRoots(const std::string& path) const;

    ObjectWorld& world_;
    std::string source_;
    std::vector<Object*> roots_;
    std::vector<std::function<void()>> fixups_;
    std::vector<std::shared_ptr<const JsonDocument>> keepAlive_;
    int errors_ = 0;
};

}  // namespace engine
