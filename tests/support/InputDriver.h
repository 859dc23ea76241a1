#pragma once
// Tests script input with the engine's driver (the autoplay uses the same one).
#include "engine/input/InputDriver.h"
