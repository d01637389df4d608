/*
 * Fills the GL function table through a context's loader, stopping at the first name it lacks.
 */
#include "engine/render/backend/GlApi.h"

namespace engine {

bool GlApi::Load(Loader loader, std::string& missing) {
// The return leaves Load itself, so entries after a missing one keep their earlier values.
#define GROVE_GL_LOAD(name, upper)                                          \
    name = reinterpret_cast<PFNGL##upper##PROC>(loader("gl" #name));       \
    if (!name) {                                                            \
        missing = "gl" #name;                                               \
        return false;                                                       \
    }
    GROVE_GL_FUNCTIONS(GROVE_GL_LOAD)
#undef GROVE_GL_LOAD
    return true;
}

}  // namespace engine
