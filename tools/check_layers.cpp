// check_layers: checks that every include of engine/ and game/ runs down the order of the folders
// (tools/LayerCheck.h holds the order; the README's layout describes it).
//
//   check_layers [source-root]        (default: the source tree of this build)
//
// Each include that runs upward or sideways is one line naming the file and the line; the exit
// code is the number of them (capped at 100), 0 when all is well.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/LayerCheck.h"

int main(int argc, char** argv) {
    std::filesystem::path root = std::filesystem::path(GROVE_CONTENT_DIR).parent_path();
    if (argc > 1) root = argv[1];
    if (!std::filesystem::is_directory(root / "engine") || !std::filesystem::is_directory(root / "game")) {
        std::fprintf(stderr, "check_layers: \"%s\" holds no engine/ and game/ folders\n",
                     root.string().c_str());
        return 1;
    }
    const auto files = layers::ReadTree(root);
    const auto problems = layers::Check(files);
    for (const auto& v : problems)
        std::fprintf(stderr, "%s:%d: %s\n", v.path.c_str(), v.line, v.message.c_str());
    if (problems.empty())
        std::printf("check_layers: the %zu files under %s include only downward\n", files.size(),
                    root.string().c_str());
    return static_cast<int>(std::min<size_t>(problems.size(), 100));
}
