/*
 * ProgramFile prepends Folders::Program() and adds no separator of its own.
 */
#include "text/ProgramFile.h"

#include "base/Folders.h"

namespace zumbio {

QString ProgramFile(const QString& relative) { return Folders::Program() + relative; }

}  // namespace zumbio
