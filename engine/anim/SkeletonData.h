// A skeleton read from a file under content/resources: parts, skins and keyed animations, shared
// by every SkeletonAnimation that plays it. Read-only once parsed.
//
// File format ("Skeletons/Sun" is content/resources/Skeletons/Sun.json):
//
//   {
//     "parts": [                         bones, listed parents first
//       { "name": "body",                unique
//         "parent": "root",              an earlier part; none for a part on the object itself
//         "position": [0, 0],            local to the parent, world units
//         "rotation": 0,                 degrees, counter-clockwise
//         "scale": [1, 1],
//         "picture": "Sun/Face",         sprite resource path (SVG or shape sprite); none for a
//                                        bare bone. Missing art shows as the sprite loader's
//                                        placeholder (and its "ERROR: " line).
//         "size": [2, 2],                world units; default the picture's own size
//         "pivot": [0.5, 0.5],           fraction of the size from the bottom-left at the part's
//                                        origin; default the picture's own pivot
//         "color": "#ffffff"             tints the picture; its alpha is the part's alpha
//       }, ...
//     ],
//     "drawOrder": ["rays", "face"],     optional: the parts with pictures, back to front;
//                                        default the order of "parts"
//     "skins": {                         a skin swaps the pictures of named parts; "" hides one.
//       "sleepy": { "face": "Sun/FaceSleepy" }     "default" is always there: the parts' own
//     },                                           pictures
//     "animations": {
//       "bounce": {
//         "duration": 0.8,               seconds; default the time of the last key or event
//         "parts": {
//           "face": {
//             "position": [ {"time": 0, "value": [0, 0]},
//                           {"time": 0.4, "value": [0, 0.5], "curve": "stepped"} ],
//             "rotation": [ {"time": 0, "value": 0}, {"time": 0.8, "value": 360} ],
//             "scale":    [ {"time": 0, "value": [1, 1]} ],      a number scales both axes
//             "alpha":    [ {"time": 0, "value": 1} ]
//           }
//         },
//         "events": [ {"time": 0.4, "name": "land"} ]
//       }
//     }
//   }
//
// Keyed values act on the part's own setup: position is added to it, rotation added (in degrees,
// not wrapped: 0 to 360 is one full turn), scale and alpha multiply it. Between keys values run in a
// straight line; "curve": "stepped" on a key holds its value until the next key. Before the first
// key the first value holds, after the last the last.
//
// Errors name the file and the place ("parts[2].parent", "animations.bounce.parts.face.rotation[1]")
// and skip only the broken piece; the rest loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Log;
class DataNode;

class SkeletonData {
public:
    struct Part {
        std::string name;
        int parent = -1;  // index of an earlier part, or -1
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        std::string picture;
        Vec2 size{0, 0};  // {0, 0}: the picture's own size
        Vec2 pivot{0.5f, 0.5f};
        bool hasPivot = false;  // otherwise the picture's own pivot
        Color color;
    };

    enum class Property { POSITION, ROTATION, SCALE, ALPHA };

    struct Key {
        float time = 0;
        Vec2 value;  // x only for rotation and alpha
        bool stepped = false;
    };
    struct Timeline {
        int part = 0;
        Property property = Property::POSITION;
        std::vector<Key> keys;  // by time
        // The value at a time (see the interpolation rules above).
        Vec2 Sample(float time) const;
    };
    struct EventKey {
        float time = 0;
        std::string name;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Timeline> timelines;
        std::vector<EventKey> events;  // by time
    };
    struct Skin {
        std::string name;
        std::vector<std::pair<int, std::string>> pictures;  // part index -> picture
    };

    // Parses a skeleton file; source names it in error lines. Null (with "ERROR: ") only when the
    // file has no usable parts at all.
    static std::shared_ptr<const SkeletonData> Parse(const DataNode& root, const std::string& source,
                                                     Log& log);
    static std::shared_ptr<const SkeletonData> ParseText(const std::string& json, const std::string& source,
                                                         Log& log);

    const std::string& source() const { return source_; }
    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    const std::vector<Animation>& animations() const { return animations_; }
    const std::vector<Skin>& skins() const { return skins_; }

    int FindPart(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    // "default" is the parts' own pictures and is always found (as an empty skin).
    const Skin* FindSkin(std::string_view name) const;

private:
    std::string source_;
    std::vector<Part> parts_;
    std::vector<int> drawOrder_;
    std::vector<Animation> animations_;
    std::vector<Skin> skins_;  // the first is "default"
};

}  // namespace engine
