// Must not compile: pipeline/ sits below site/ (and shell/), so their headers
// are not on its include path. The layering test builds this file and expects
// that error.
#include "site/PageScan.h"
