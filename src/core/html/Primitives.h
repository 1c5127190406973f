#pragma once

// The scanning primitives over the document cache live in CacheScanner; this
// header is the name callers include them by.
#include "html/CacheScanner.h"
