#pragma once
// The fixed texts of away mode, kept scrambled in the program and decoded
// when used: the eighteen away answers and the announcements of leaving and
// coming back. (The program's name of the automatic answer is ProgramName.)
#include <QStringList>

namespace zumbio {

// The answers TfAway offers; "MsgAway" and AwayMessageIndex pick one.
const QStringList& AwayAnswers();
// Sent to everybody when the user goes away (a reason may follow).
QString AwayOnAnnouncement();
// Sent to everybody when the user comes back (" Tempo: " and the time follow).
QString BackAnnouncement();

}  // namespace zumbio
