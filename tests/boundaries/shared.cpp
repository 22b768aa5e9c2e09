// Model code may use what every model shares.
#include "common/random.h"
