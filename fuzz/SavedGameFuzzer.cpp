// The saved game record's text: any bytes read without a crash, and what is read, written back,
// reads again as the same record with no damage.
#include <string>

#include "FuzzSupport.h"
#include "game/app/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz_support::Text(data, size));
    game::SavedGame record;
    std::string error, damage;
    if (!game::SavedGame::FromJson(text, record, &error, &damage)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    game::SavedGame again;
    std::string againDamage;
    if (!game::SavedGame::FromJson(record.ToJson(), again, &error, &againDamage) || !againDamage.empty() ||
        !(again == record))
        __builtin_trap();
    return 0;
}
