#pragma once
#include <cstdint>
#include <string>

namespace gibbetry {

inline constexpr std::int16_t kPack = 0;
inline constexpr std::int16_t kUnpack = 1;

// Direction 0 packs `plain` into `packed`; any other direction unpacks `packed` into `plain`.
void TextCodec(std::string& plain, std::string& packed, std::int16_t direction);

std::string PackText(const std::string& plain);
std::string UnpackText(const std::string& packed);

}  // namespace gibbetry
