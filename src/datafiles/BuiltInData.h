#pragma once
// The data the program carries inside itself and writes to the configuration
// folder on the first start (see DefaultData.h).
#include <QString>
#include <QStringList>

namespace zumbio {

// 32 signatures of spam seen in the rooms: addresses, e-mail addresses,
// nicknames and brand words, in mixed letter case (the spam test ignores case).
QStringList BuiltInSpamWords();

// 65 stations of the UOL web radio: page address, "|", display name as the
// radio window shows it (names may hold HTML entities and repeated blanks;
// a few stations appear twice).
QStringList BuiltInRadioStations();

}  // namespace zumbio
