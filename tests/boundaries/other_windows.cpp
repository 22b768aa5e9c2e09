// One subsystem's windows may not use another subsystem's windows.
#include "drift/ui/drift_window.h"
