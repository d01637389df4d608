// What a field reader needs while a scene or template is built: where it is (for error lines),
// how to find objects by path, and a list of steps that run once every object exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ObjectWorld;
class Object;
class ComponentRegistry;

struct BindContext {
    ObjectWorld& world;
    ComponentRegistry& registry;
    std::string file;        // the scene or template file
    std::string objectPath;  // "Root/Child" of the object being built
    std::string field;       // "SceneChangeManager.transitionCanvasTemplate"
    // References are resolved after the whole tree is built, so they may point forward.
    std::vector<std::function<void()>>* fixups = nullptr;
    std::function<Object*(const std::string&)> resolve;
    int errors = 0;

    // "ERROR: <file>: <object>: <field>: <message>"
    void Error(const std::string& message);
    void Defer(std::function<void()> step) {
        if (fixups) fixups->push_back(std::move(step));
        else step();
    }
};

}  // namespace engine
