/*
 * Passes as soon as engine/core/Scene.h compiles and the test program links.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Core, Builds) { SUCCEED(); }
