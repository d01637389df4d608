// check_content: checks the skeletons and pictures under content/ before anyone runs the game.
//
//   check_content [content-dir]        (default: the content folder of this build)
//
// Every SVG picture must parse. Every skeleton file (a JSON file under resources/ with "parts")
// must parse without errors, and every picture its parts and skins name must exist. Every
// SkeletonAnimation in a scene or template must name an existing skeleton, and its initial skin
// and animation, the animations its object's behaviours play, and the reaction animations the
// data names must exist in that skeleton. Each problem is one line naming the file and the place;
// the exit code is the number of problems (capped at 100), 0 when all is well.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/render/SvgRasterizer.h"

namespace fs = std::filesystem;

namespace {

// Animations a behaviour plays on its object's skeleton, by the behaviour's registered type.
// Only those it cannot do without: optional ones ("idle" after a flight) are checked where used.
const std::map<std::string, std::vector<std::string>>& RequiredAnimations() {
    static const std::map<std::string, std::vector<std::string>> table{
        {"WalkingBehavior", {"walking"}},
        {"FlyingCharacterBehavior", {"flying"}},
        {"FeedingBehavior", {"walking"}},
        {"OwlBehavior", {"flying", "idle", "idleblinking", "sleeping_begin", "sleeping"}},
        {"RestingCharacterScript", {"sleeping", "idle"}},
        {"ShyCharacterScript", {"reaction", "idle"}},
    };
    return table;
}
// Fields of components that name an animation of the object's skeleton.
const std::map<std::string, std::vector<std::string>>& AnimationFields() {
    static const std::map<std::string, std::vector<std::string>> table{
        {"CharacterTapReaction", {"reactionAnimation"}},
    };
    return table;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Checker {
public:
    explicit Checker(fs::path content) : content_(std::move(content)), resources_(content_ / "resources") {}

    int Run() {
        for (const auto& entry : fs::recursive_directory_iterator(content_)) {
            if (!entry.is_regular_file()) continue;
            const fs::path& p = entry.path();
            if (p.extension() == ".svg") CheckPicture(p);
            if (p.extension() == ".json") CheckJson(p);
        }
        return problems_;
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        ++problems_;
        std::fprintf(stderr, "ERROR: %s: %s\n", where.c_str(), what.c_str());
    }

    std::string Relative(const fs::path& p) const { return fs::relative(p, content_).generic_string(); }

    bool ResourceExists(const std::string& path) const {
        for (const char* ext : {".svg", ".json", ".png"})
            if (fs::exists(resources_ / (path + ext))) return true;
        return false;
    }

    void CheckPicture(const fs::path& p) {
        engine::Log log;
        std::vector<std::string> lines;
        log.SetSink([&](std::string_view line) { lines.emplace_back(line); });
        log.SetEchoToStderr(false);
        engine::SvgRasterizer svg(p.string(), log);
        if (svg.ok()) return;
        if (lines.empty()) Problem(Relative(p), "the picture does not parse");
        for (const std::string& line : lines) {
            ++problems_;
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    void CheckJson(const fs::path& p) {
        std::string error;
        auto doc = engine::JsonDocument::Load(p, &error);
        if (!doc) {
            // Shape sprites and sounds may carry comments and have readers of their own; a
            // skeleton must be plain JSON.
            if (ReadText(p).find("\"animations\"") != std::string::npos) Problem(Relative(p), error);
            return;
        }
        const engine::DataNode root = engine::DataNode::Root(*doc);
        // Sound descriptions have "parts" too (a melody's), and a "type".
        if (root.IsObject() && root.Has("parts") && !root.Has("type")) {
            CheckSkeletonFile(p);
            return;
        }
        // Scenes are {"objects": [...]}; templates are one object.
        if (root.IsObject() && root.Has("objects")) {
            const engine::DataNode objects = root.Get("objects");
            for (size_t i = 0; i < objects.Size(); ++i) CheckObject(objects[i], Relative(p), "objects[" + std::to_string(i) + "]");
        } else if (root.IsObject() && (root.Has("components") || root.Has("children") || root.Has("template"))) {
            CheckObject(root, Relative(p), "root");
        }
    }

    std::shared_ptr<const engine::SkeletonData> LoadSkeleton(const std::string& resourcePath) {
        auto found = skeletons_.find(resourcePath);
        if (found != skeletons_.end()) return found->second;
        const fs::path file = resources_ / (resourcePath + ".json");
        std::shared_ptr<const engine::SkeletonData> data;
        if (fs::exists(file)) {
            engine::Log quiet;
            quiet.SetSink([](std::string_view) {});
            data = engine::SkeletonData::ParseText(ReadText(file), file.string(), quiet);
        }
        skeletons_[resourcePath] = data;
        return data;
    }

    void CheckSkeletonFile(const fs::path& p) {
        engine::Log log;
        std::vector<std::string> lines;
        log.SetSink([&](std::string_view line) { lines.emplace_back(line); });
        log.SetEchoToStderr(false);
        auto data = engine::SkeletonData::ParseText(ReadText(p), Relative(p), log);
        for (const std::string& line : lines) {
            ++problems_;
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        if (!data) return;
        for (const auto& part : data->parts())
            if (!part.picture.empty() && !ResourceExists(part.picture))
                Problem(Relative(p), "part \"" + part.name + "\": no picture \"" + part.picture + "\"");
        for (const auto& skin : data->skins())
            for (const auto& [index, picture] : skin.pictures)
                if (!picture.empty() && !ResourceExists(picture))
                    Problem(Relative(p), "skin \"" + skin.name + "\": no picture \"" + picture + "\"");
    }

    // A field of a component as the object ends up with it: the last override that sets it.
    static std::string FieldOf(const std::vector<engine::DataNode>& entries, const std::string& field) {
        std::string value;
        for (const auto& e : entries)
            if (e.Has(field)) value = e.Get(field).AsString();
        return value;
    }

    void CheckObject(const engine::DataNode& object, const std::string& file, const std::string& where) {
        std::vector<std::shared_ptr<const engine::JsonDocument>> keep;
        // Entries of every component type in build order (template first, then overrides).
        std::map<std::string, std::vector<engine::DataNode>> entries;
        CollectEntries(object, keep, entries, 0);
        const std::string name = object.Get("name").AsString();
        const std::string place = where + (name.empty() ? "" : " (\"" + name + "\")");
        auto skeletonEntries = entries.find("SkeletonAnimation");
        if (skeletonEntries != entries.end()) {
            const std::string path = FieldOf(skeletonEntries->second, "skeleton");
            auto data = path.empty() ? nullptr : LoadSkeleton(path);
            if (!data) {
                Problem(file, place + ": SkeletonAnimation: no skeleton \"" + path + "\"");
            } else {
                auto hasAnimation = [&](const std::string& a) {
                    const auto& all = data->animations();
                    return std::any_of(all.begin(), all.end(), [&](const auto& x) { return x.name == a; });
                };
                auto require = [&](const std::string& who, const std::string& a) {
                    if (!a.empty() && !hasAnimation(a))
                        Problem(file, place + ": " + who + " plays \"" + a + "\", which \"" + path + "\" does not have");
                };
                require("SkeletonAnimation.initialAnimation", FieldOf(skeletonEntries->second, "initialAnimation"));
                const std::string skin = FieldOf(skeletonEntries->second, "initialSkin");
                const auto& skins = data->skins();
                if (!skin.empty() && skin != "default" &&
                    std::none_of(skins.begin(), skins.end(), [&](const auto& s) { return s.name == skin; }))
                    Problem(file, place + ": SkeletonAnimation.initialSkin \"" + skin + "\" is not in \"" + path + "\"");
                for (const auto& [type, list] : entries) {
                    if (auto r = RequiredAnimations().find(type); r != RequiredAnimations().end())
                        for (const std::string& a : r->second) require(type, a);
                    if (auto f = AnimationFields().find(type); f != AnimationFields().end())
                        for (const std::string& field : f->second) require(type + "." + field, FieldOf(list, field));
                }
            }
        } else {
            for (const auto& [type, list] : entries)
                if (RequiredAnimations().count(type))
                    Problem(file, place + ": " + type + " animates a skeleton, and the object has none");
        }
        const engine::DataNode children = object.Get("children");
        for (size_t i = 0; i < children.Size(); ++i)
            CheckObject(children[i], file, where + ".children[" + std::to_string(i) + "]");
    }

    void CollectEntries(const engine::DataNode& object, std::vector<std::shared_ptr<const engine::JsonDocument>>& keep,
                        std::map<std::string, std::vector<engine::DataNode>>& entries, int depth) {
        if (object.Has("template") && depth < 8) {
            const std::string path = object.Get("template").AsString();
            std::string error;
            if (auto doc = engine::JsonDocument::Load(resources_ / (path + ".json"), &error)) {
                keep.push_back(doc);
                CollectEntries(engine::DataNode::Root(*doc), keep, entries, depth + 1);
            }
        }
        const engine::DataNode list = object.Get("components");
        for (size_t i = 0; i < list.Size(); ++i) entries[list[i].Get("type").AsString()].push_back(list[i]);
    }

    fs::path content_, resources_;
    int problems_ = 0;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons_;
};

}  // namespace

int main(int argc, char** argv) {
    const fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path(GROVE_CONTENT_DIR);
    if (!fs::is_directory(content)) {
        std::fprintf(stderr, "check_content: no content folder \"%s\"\n", content.string().c_str());
        return 100;
    }
    const int problems = Checker(content).Run();
    if (problems == 0) std::printf("check_content: all skeletons and pictures under %s are fine\n", content.string().c_str());
    return std::min(problems, 100);
}
