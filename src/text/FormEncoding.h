#pragma once
// The two encodings of request values.
#include <QString>

namespace zumbio {

// The ANSI form encoding of request fields: the text in Windows-1252, then per
// byte: A-Z, a-z, 0-9 and ! $ ' ( ) * - . _ @ stay, a space becomes "+",
// every other byte "%" and two lower-case hexadecimal digits ("ã" gives
// "%e3", "=" gives "%3d"). A character without a 1252 form becomes "%3f".
QString FormEncode(const QString& text);

// The value of the message field of the send request, per UTF-16 code unit:
// a space becomes "+", A-Z, a-z and 0-9 stay, any other unit "%" and its
// value in upper-case hexadecimal of at least two digits ("ã" gives "%E3",
// "&" gives "%26", "♫" gives "%266B").
QString FormEncodeMessage(const QString& text);

}  // namespace zumbio
