// Linked into every test, benchmark and fuzz program: the layers' hooks are installed before main
// runs, as the program's own start-up installs them first.
#include "app/startup/layer_hooks.h"

namespace {
const bool kHooksInstalled = (qvx7_InstallLayerHooks(), true);
}
