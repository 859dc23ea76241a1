#pragma once
// The installed promoted games as one text: their bundle ids joined by ",".
#include <string>

namespace Zest::CrossPromo::Utils {

class SerializerUtils {
public:
    static std::string GamesInstalled();
};

}  // namespace Zest::CrossPromo::Utils
