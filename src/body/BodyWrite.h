#pragma once
// What one write appends to a body document.
#include <QString>

namespace zumbio {

// The text the body write appends to the document: nothing for a blank
// text, else the text and, with auto-scroll, the call of the head's scl().
QString BodyWriteText(const QString& html, bool autoScroll);

}  // namespace zumbio
