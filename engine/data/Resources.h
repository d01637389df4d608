// Content found by name: scene files (content/scenes/<name>.json), resources by path
// (content/resources/<path>.<ext>) and the project file (sorting layers, scene list, screen).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/data/Template.h"

namespace engine {

class Log;
class JsonDocument;

struct ProjectInfo {
    std::vector<std::string> sortingLayers{"Default"};  // draw order, first drawn first
    std::vector<std::string> scenes;                     // the scenes of the build, start scene first
    int screenWidth = 1280, screenHeight = 800;
    float cameraSize = 5;
};

class Resources {
public:
    Resources(std::filesystem::path contentDir, Log& log);
    ~Resources();

    const std::filesystem::path& contentDir() const { return contentDir_; }
    const ProjectInfo& project() const { return project_; }

    // The file of a resource path with the first extension that exists; empty when none does.
    std::filesystem::path Find(const std::string& resourcePath, std::initializer_list<const char*> extensions) const;
    std::filesystem::path ScenePath(const std::string& sceneName) const;
    bool SceneInBuild(const std::string& sceneName) const;

    // Loaded once and cached. A missing or broken template logs "ERROR: " and is invalid.
    Template LoadTemplate(const std::string& resourcePath);
    // A parsed JSON resource (cached); nullptr with "ERROR: " when missing or broken.
    std::shared_ptr<const JsonDocument> LoadJson(const std::string& resourcePath);

    // Index of a sorting layer by name (0 when unknown, with "ERROR: " once per name).
    int SortingLayerIndex(const std::string& name);

private:
    void LoadProject();

    std::filesystem::path contentDir_;
    Log& log_;
    ProjectInfo project_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const JsonDocument>> json_;
    std::map<std::string, bool> failed_;
    std::map<std::string, bool> unknownLayers_;
};

}  // namespace engine
