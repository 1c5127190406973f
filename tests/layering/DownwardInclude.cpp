// Must compile: html/ may use its own folder and every folder below it. Built
// with the same settings as UpwardInclude.cpp, it shows that the failure there
// comes from the include alone.
#include "base/Progress.h"
#include "html/Decoder.h"
#include "words/CharTables.h"
