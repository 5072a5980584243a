#pragma once
// The corrector table the program ships with. "corretor.zmb" is written from
// it when the file is missing (never over an existing file, even an empty one).
#include <QStringList>

namespace zumbio {

// The built-in pairs as file lines, "wrong=right", in their shipped order.
QStringList BuiltInCorrectorLines();

}  // namespace zumbio
