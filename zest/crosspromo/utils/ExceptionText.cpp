/*
 * Joins an error's runtime type name, whose spelling depends on the compiler, and its message as
 * "type: message".
 */
#include "zest/crosspromo/utils/ExceptionText.h"

#include <typeinfo>

namespace Zest::CrossPromo::Utils {

std::string ExceptionText::Of(const std::exception& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
}

}  // namespace Zest::CrossPromo::Utils
