/*
 * Tells a prototype from a production setup, with fixed numeric values.
 */
#pragma once

namespace Zest {

enum class DevelopmentMode { Prototype = 0, Production = 1 };

}  // namespace Zest
