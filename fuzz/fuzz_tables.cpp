// libFuzzer target: any text as each table, the missions after the levels they name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    eng::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ConfigTables t;
    t.readEnemyXMLDict(text);
    t.readislandXMLDict(text);
    t.readboxXMLDict(text);
    t.readStoreXMLDict(text);
    t.readSkinXMLDict(text);
    if (t.readLevelXMLDict(text)) t.readmissionXMLDict(text);
    return 0;
}
