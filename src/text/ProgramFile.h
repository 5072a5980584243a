#pragma once
// Files the program ships (pictures, sounds) are named in generated HTML by
// their absolute path: the program folder followed by the path below it, with
// "/" separators. The room body document has a file:// base, so such a path
// resolves to the file.
#include <QString>

namespace zumbio {

// ProgramFile("imagem/quote.png") == Folders::Program() + "imagem/quote.png".
QString ProgramFile(const QString& relative);

}  // namespace zumbio
