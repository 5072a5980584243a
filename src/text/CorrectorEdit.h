#pragma once
// The three operations of the preferences dialog on the corrector table. Each
// keeps the lists and "corretor.zmb" in step: the file is written whole first
// and the lists change only when that worked. The dialog shows the message of
// the outcome (when there is one) and asks the questions through Confirm.
#include <QString>
#include <functional>

#include "text/Corrector.h"

namespace zumbio {

// Asks a question with OK and Cancel; true for OK.
using Confirm = std::function<bool(const QString& title, const QString& question)>;

struct CorrectorOutcome {
  bool changed = false;  // lists and file changed
  QString message;       // to show to the user, or empty
};

// Title of the dialog's questions.
QString CorrectorTitle();

// Appends the pair unless the wrong word, trimmed, already is a wrong word of
// the table (letter case ignored); the file gets every entry as sorted lines.
CorrectorOutcome AddCorrectorEntry(CorrectorTable& table, const QString& wrong, const QString& right,
                                   const QString& path = CorrectorFilePath());

// Removes entry `index` (-1: nothing selected) after the user confirms.
CorrectorOutcome RemoveCorrectorEntry(CorrectorTable& table, qsizetype index, const Confirm& confirm,
                                      const QString& path = CorrectorFilePath());

// Empties the table and the file after the user confirms. An empty file stays
// empty: the built-in table is written only when the file is missing.
CorrectorOutcome ClearCorrectorTable(CorrectorTable& table, const Confirm& confirm,
                                     const QString& path = CorrectorFilePath());

}  // namespace zumbio
