// An object template: an object tree in content/resources, built with World::Instantiate.
#pragma once

#include <memory>
#include <string>

namespace engine {

class JsonDocument;

struct Template {
    std::string resourcePath;                  // "HomeScenePrefabs/ForestScene"
    std::shared_ptr<const JsonDocument> data;  // empty when the template is missing or broken
    bool valid() const { return data != nullptr; }
};

}  // namespace engine
