#pragma once
// The program's start and end: command line, folders, the single-instance
// lock, the run mode, and in chat mode the main frame behind the splash.
namespace zumbio {

int RunZumbio(int argc, char** argv);

}  // namespace zumbio
