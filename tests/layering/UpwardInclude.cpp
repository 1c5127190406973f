// Must not compile: html/ sits below shell/, so shell's headers are not on its
// include path. The layering test builds this file and expects that error.
#include "shell/Application.h"
