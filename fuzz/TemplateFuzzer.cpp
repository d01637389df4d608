// Templates (object trees under content/resources): parsed, built below no parent, created, destroyed.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::BuildFromJson(data, size, [](engine::SceneBuilder& builder, const engine::JsonDocument& doc) {
        builder.BuildTemplate(doc, "Fuzz/Template", nullptr);
    });
    return 0;
}
