#include "app/App.h"

namespace vp {
int runApp(int, char**) { return 0; }
}
