#include "engine/render/ScenePictures.h"

#include <memory>
#include <set>
#include <string_view>

#include "engine/data/DataNode.h"

namespace engine {

namespace {

// Templates name templates; a chain this deep is surely a loop or a mistake.
constexpr int kMaxTemplateDepth = 6;
// Deeper nesting than any scene has: the walk stops rather than run out of stack.
constexpr int kMaxNesting = 200;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool IsPictureField(std::string_view key) {
    return key == "sprite" || EndsWith(key, "Sprite") || key == "picture" || EndsWith(key, "Picture");
}

class Walker {
public:
    Walker(const std::filesystem::path& resourcesDir, ScenePictures& out) : resourcesDir_(resourcesDir), out_(out) {}

    void Walk(const DataNode& node, int depth, int nesting = 0) {
        if (nesting > kMaxNesting) return;
        if (node.IsArray()) {
            for (size_t i = 0; i < node.Size(); ++i) Walk(node[i], depth, nesting + 1);
            return;
        }
        if (!node.IsObject()) return;
        if (out_.cameraSize <= 0 && node.Get("tag").AsString() == "MainCamera") FindCamera(node);
        // A component naming several pictures of its own ("springSprite", "winterSprite") shows
        // one of them, chosen as it starts: they are made when shown, so that a scene does not
        // hold the pictures of every season.
        int alternatives = 0;
        for (const std::string& key : node.Keys())
            if (key != "sprite" && key != "picture" && IsPictureField(key) && node.Get(key).IsString()) ++alternatives;
        for (const std::string& key : node.Keys()) {
            DataNode value = node.Get(key);
            if (value.IsString()) {
                if (IsPictureField(key)) {
                    if (alternatives > 1 && key != "sprite" && key != "picture") continue;
                    std::string path = value.AsString();
                    if (!path.empty() && seenSprites_.insert(path).second) out_.spritePaths.push_back(path);
                } else if (key == "template" || EndsWith(key, "Template") || key == "skeleton" ||
                           EndsWith(key, "Skeleton")) {
                    Template(value.AsString(), depth);
                }
            } else {
                Walk(value, depth, nesting + 1);
            }
        }
    }

private:
    void FindCamera(const DataNode& object) {
        DataNode components = object.Get("components");
        for (size_t i = 0; components.IsArray() && i < components.Size(); ++i) {
            DataNode c = components[i];
            if (c.Get("type").AsString() == "Camera") {
                out_.cameraSize = static_cast<float>(c.Get("orthographicSize").AsDouble(0));
                return;
            }
        }
    }

    void Template(const std::string& path, int depth) {
        if (path.empty() || depth >= kMaxTemplateDepth || !seenTemplates_.insert(path).second) return;
        // Resource paths only: nothing outside the resources folder is read.
        if (path.front() == '/' || path.find("..") != std::string::npos || path.find('\\') != std::string::npos)
            return;
        std::string error;
        auto doc = JsonDocument::Load(resourcesDir_ / (path + ".json"), &error);
        if (doc) Walk(DataNode::Root(*doc), depth + 1);
    }

    const std::filesystem::path& resourcesDir_;
    ScenePictures& out_;
    std::set<std::string> seenSprites_, seenTemplates_;
};

}  // namespace

ScenePictures ScenePictures::Find(const JsonDocument& scene, const std::filesystem::path& resourcesDir) {
    ScenePictures out;
    Walker(resourcesDir, out).Walk(DataNode::Root(scene), 0);
    return out;
}

}  // namespace engine
