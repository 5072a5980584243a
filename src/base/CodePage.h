#pragma once
// The chat service, the lists and the request bodies speak Windows-1252.
// Strings are UTF-16 inside the program; these two functions are the only
// place where text crosses into and out of that single-byte code page.
#include <QByteArray>
#include <QString>

namespace zumbio {

// Bytes in Windows-1252 to text. The five bytes that 1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* data, qsizetype size);

// Text to Windows-1252 bytes; a character with no 1252 form becomes "?".
QByteArray ToAnsi(const QString& text);

// Text of a file: a byte-order mark (UTF-8, UTF-16 LE or BE) decides the
// encoding when present and is dropped; otherwise the bytes are 1252.
QString FromAnsiOrBom(const QByteArray& bytes);

// One character to its 1252 byte, or -1 when it has none.
int AnsiByteOf(QChar c);

}  // namespace zumbio
