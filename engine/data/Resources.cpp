/*
 * Turns the names used in content data into files below the content folder, and keeps parsed JSON
 * so that each resource is read once. The constructor reads project.json over the built-in
 * defaults, and the methods here only read those settings afterwards. Templates go through
 * LoadJson, which looks the file up with Find; names are checked by SafeRelative before a path is
 * built from them. One mutex guards the JSON cache, the list of failed paths and the set of layer
 * names already complained about.
 */
#include "engine/data/Resources.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"

namespace engine {

Resources::Resources(std::filesystem::path contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(log) {
    LoadProject();
}

Resources::~Resources() = default;

// Starts from the defaults in ProjectInfo and replaces only what the file supplies, so a missing
// or unparsable file leaves a usable project.
void Resources::LoadProject() {
    auto file = contentDir_ / "project.json";
    if (!std::filesystem::exists(file)) return;  // tests may run on a bare content folder
    std::string error;
    auto doc = JsonDocument::Load(file, &error);
    if (!doc) {
        log_.Error(error);
        return;
    }
    DataNode root = DataNode::Root(*doc);
    if (auto layers = root.Get("sortingLayers"); layers.IsArray()) {
        // The built-in "Default" layer is dropped once the file lists its own; scenes need no
        // clear because that list starts empty.
        project_.sortingLayers.clear();
        for (size_t i = 0; i < layers.Size(); ++i) project_.sortingLayers.push_back(layers[i].AsString());
    }
    if (auto scenes = root.Get("scenes"); scenes.IsArray())
        for (size_t i = 0; i < scenes.Size(); ++i) project_.scenes.push_back(scenes[i].AsString());
    if (auto screen = root.Get("screen"); screen.IsObject()) {
        // A screen the data cannot make absurd: a surface of gigabytes, or a camera that sees nothing.
        // Each value is checked as read, before it is narrowed, so 2^32 + 100 is not taken as 100.
        const ProjectInfo defaults;
        // An absent key leaves the value alone. An out-of-range one is reported and replaced by
        // the default: a width of 20000 becomes 1280.
        auto side = [&](int& value, int def, const char* key) {
            DataNode n = screen.Get(key);
            if (!n.IsValid()) return;
            const int64_t wide = n.AsInt(value);
            if (wide >= 16 && wide <= 8192) {
                value = static_cast<int>(wide);
                return;
            }
            log_.Error(Format(file.string(), ": screen.", key, " ", n.Excerpt(),
                              " is out of range (16 to 8192); using ", def));
            value = def;
        };
        side(project_.screenWidth, defaults.screenWidth, "width");
        side(project_.screenHeight, defaults.screenHeight, "height");
        if (DataNode n = screen.Get("cameraSize"); n.IsValid()) {
            const double size = n.AsDouble(project_.cameraSize);
            if (size > 0 && size < 1e6) {
                project_.cameraSize = static_cast<float>(size);
            } else {
                log_.Error(Format(file.string(), ": screen.cameraSize ", n.Excerpt(),
                                  " is out of range (above 0, below 1000000); using ", defaults.cameraSize));
                project_.cameraSize = defaults.cameraSize;
            }
        }
    }
}

namespace {
// Resource paths are names inside the content folder, never a way out of it.
bool SafeRelative(const std::string& p) {
    // The backslash is refused because Windows treats it as a separator.
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    // Whole parts are compared, so "a..b" is allowed while "a/../b" is refused even though it
    // would stay inside the folder.
    for (auto& part : std::filesystem::path(p))
        if (part == "..") return false;
    return true;
}
}  // namespace

// The order of extensions is the order of preference. An empty result means either a refused name
// or no matching file.
std::filesystem::path Resources::Find(const std::string& resourcePath,
                                      std::initializer_list<const char*> extensions) const {
    if (!SafeRelative(resourcePath)) return {};
    for (const char* ext : extensions) {
        // The extension is appended to the text, not set with replace_extension, so a name with a
        // dot survives: "a.b" gives "a.b.json".
        auto p = contentDir_ / "resources" / (resourcePath + ext);
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

// Does not look at the disk; a non-empty result may name a file that does not exist.
std::filesystem::path Resources::ScenePath(const std::string& sceneName) const {
    if (!SafeRelative(sceneName)) return {};
    return contentDir_ / "scenes" / (sceneName + ".json");
}

bool Resources::SceneInBuild(const std::string& sceneName) const {
    if (sceneName.empty() || !SafeRelative(sceneName)) return false;
    // An empty scene list puts no restriction on names, so having a scene file is then enough.
    bool listed = project_.scenes.empty() ||
                  std::find(project_.scenes.begin(), project_.scenes.end(), sceneName) != project_.scenes.end();
    return listed && std::filesystem::exists(ScenePath(sceneName));
}

std::shared_ptr<const JsonDocument> Resources::LoadJson(const std::string& resourcePath) {
    // Held during the load too, so two threads asking for one resource do not both parse it. The
    // mutex is not recursive: code that holds it must not call LoadJson.
    std::lock_guard lock(mutex_);
    if (auto it = json_.find(resourcePath); it != json_.end()) return it->second;
    // Failures are remembered, which keeps the log to one error per path. A file added later is
    // not noticed by this instance.
    if (failed_.count(resourcePath)) return nullptr;
    auto file = Find(resourcePath, {".json"});
    if (file.empty()) {
        failed_[resourcePath] = true;
        log_.Error("resource \"" + resourcePath + "\" not found under " + (contentDir_ / "resources").string());
        return nullptr;
    }
    std::string error;
    auto doc = JsonDocument::Load(file, &error);
    if (!doc) {
        failed_[resourcePath] = true;
        log_.Error(error);
        return nullptr;
    }
    json_[resourcePath] = doc;
    return doc;
}

Template Resources::LoadTemplate(const std::string& resourcePath) { return Template{resourcePath, LoadJson(resourcePath)}; }

int Resources::SortingLayerIndex(const std::string& name) {
    auto& layers = project_.sortingLayers;
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    // Needed only for the record of unknown names; known layers return without locking. The 0
    // returned below is also the first layer's index, so callers cannot tell the two apart.
    std::lock_guard lock(mutex_);
    if (!unknownLayers_[name]) {
        unknownLayers_[name] = true;
        log_.Error("unknown sorting layer \"" + name + "\"");
    }
    return 0;
}

}  // namespace engine
