/*
 * Builds the text one body write appends, with an optional scroll call.
 */
#include "body/BodyWrite.h"

namespace zumbio {

QString BodyWriteText(const QString& html, bool autoScroll) {
  if (html.trimmed().isEmpty()) return {};
  return autoScroll ? html + QStringLiteral("\r\n<script>top.scl()</script>\r\n") : html;
}

}  // namespace zumbio
