// Model code may not use the program-wide state of the shell.
#include "shell/program_state.h"
