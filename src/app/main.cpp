// Program entry: everything happens in RunZumbio (Startup.cpp).
#include "app/Startup.h"

int main(int argc, char** argv) { return zumbio::RunZumbio(argc, argv); }
