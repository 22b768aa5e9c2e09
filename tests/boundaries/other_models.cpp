// Model code of one subsystem may not use another subsystem's models.
#include "drift/drift_engine.h"
