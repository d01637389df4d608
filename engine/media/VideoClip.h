// A title clip: a short timed animation described in a small JSON file, which VideoPlayer plays in
// place of a recorded video (the repository carries text, not recordings).
//
// Format (content/resources/<Folder>/<Name>.json, found by the resource path "Folder/Name"):
//
//   {
//     "duration": 3.5,                     seconds, above 0
//     "background": "#2f6b3a",             the colour the screen is filled with
//     "elements": [ ELEMENT, ... ]         drawn in order, later ones on top
//   }
//
//   ELEMENT:
//     "type":     "rect" | "ellipse" | "text" | "image"
//     "position": [x, y]   its centre, in screen heights from the screen's centre, y up
//                          (so [0, 0] is the middle and y runs from -0.5 to 0.5); default [0, 0]
//     "size":     [w, h]   rect, ellipse and image, in screen heights
//     "sprite":   the picture of an image element, a sprite resource path ("Art/IntroBackdrop")
//     "text":     what a text element shows
//     "height":   text height in screen heights, default 0.15
//     "font":     font family of a text element, default "DejaVu Sans"
//     "bold":     true for a bold text, default false
//     "color":    "#rrggbb" or "#rrggbbaa", default white
//     "keys":     [ {"t": 0, "alpha": 0, "scale": 0.9}, {"t": 1.5, "alpha": 1, "ease": "OUT_CUBIC"} ]
//                 keyframes of alpha (multiplies the colour's) and scale (about the centre).
//                 Between two keys the value follows the later key's ease (default linear; the
//                 names of engine/anim/Ease.h). A key may set only one of them: each uses the keys
//                 that set it. Before the first key the first value holds, after the last the last;
//                 with no key it is 1. Keys are in time order.
//
// A clip that is missing or does not follow the format is an error naming the file and the place
// ("elements[1].keys[0]: \"t\" must be a number").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class DataNode;

struct VideoClip {
    struct Key {
        float t = 0;
        Ease ease = Ease::LINEAR;
        std::optional<float> alpha, scale;
    };
    struct Element {
        enum class Type { RECT, ELLIPSE, TEXT, IMAGE };
        Type type = Type::RECT;
        Vec2 position;
        Vec2 size{0.1f, 0.1f};
        std::string text;
        std::string sprite;
        float height = 0.15f;
        std::string font = "DejaVu Sans";
        bool bold = false;
        Color color;
        std::vector<Key> keys;

        // The keyframed values at t seconds into the clip.
        float AlphaAt(float t) const;
        float ScaleAt(float t) const;
    };

    std::string file;  // where it was read from, for messages
    float duration = 1;
    Color background{0, 0, 0, 1};
    std::vector<Element> elements;

    // Nothing, with a message naming `file` and the place, when the data is not a clip.
    static std::optional<VideoClip> Parse(const DataNode& root, const std::string& file, std::string& error);
    static std::optional<VideoClip> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
