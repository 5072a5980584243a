// The hot key's shared part; the grab itself is in GlobalHotKey_x11.cpp or
// GlobalHotKey_none.cpp, chosen by the build.
#include "platform/GlobalHotKey.h"
