// libFuzzer target: any text as a save. It is refused or read; a record read and written again
// reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/CChangeStr.h"
#include "game/data/UserDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserData u;
    if (!UserDataJson::fromJson(CChangeStr::fromLatin1(CChangeStr::toLatin1(text)), u)) return 0;
    const std::string once = UserDataJson::toJson(u);
    UserData again;
    if (!UserDataJson::fromJson(once, again)) __builtin_trap();
    if (UserDataJson::toJson(again) != once) __builtin_trap();
    return 0;
}
