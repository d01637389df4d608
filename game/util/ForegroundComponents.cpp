// Registers the foreground draw order components for scene data.
#include "engine/data/ComponentRegistry.h"
#include "game/util/BasicForegroundSortable.h"
#include "game/util/ForegroundSortingScript.h"
#include "game/util/MeshDrawOrder.h"
#include "game/util/MeshForegroundSortable.h"
#include "game/util/MultipartForegroundSortable.h"

namespace game {

// Ties each foreground component type to the name under which scene data can ask for it. Only
// MeshDrawOrder also lists fields, its sorting layer name and its order in that layer; the other
// four are registered by name alone.
void RegisterForegroundComponents(engine::ComponentRegistry& registry) {
    registry.Add<ForegroundSortingScript>("ForegroundSortingScript");
    registry.Add<BasicForegroundSortable>("BasicForegroundSortable");
    registry.Add<MeshForegroundSortable>("MeshForegroundSortable");
    registry.Add<MultipartForegroundSortable>("MultipartForegroundSortable");
    registry.Add<MeshDrawOrder>("MeshDrawOrder")
        .Field(FIELD(MeshDrawOrder, sortingLayerName))
        .Field(FIELD(MeshDrawOrder, orderInLayer));
}

}  // namespace game
