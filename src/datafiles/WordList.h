#pragma once
// The phrase lists and other word lists that ship beside the program.
#include <QString>
#include <QStringList>

namespace zumbio {

// Loads the file's lines into the list, then drops every line that begins with
// ";" except the first line, which stays whatever it holds (it may name the
// list). When the file cannot be read the list is left as it was and the log
// says which file is missing. Returns whether the file was loaded.
bool LoadWordList(const QString& fileName, QStringList& list);

}  // namespace zumbio
