/*
 * Declares the entry point that takes the arguments and returns the exit status.
 */
#pragma once

namespace vp {
int runApp(int argc, char** argv);
}
