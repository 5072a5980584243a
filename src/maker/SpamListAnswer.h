#pragma once
// The maker's spam-list service: the request the program writes on its raw
// socket, and what it takes from the answer.
//
// The answer is an HTTP answer whose body holds "<id>" N "</id>" (the
// identifier of the newest increment) and "<inicio>" lines "<fim>" (the new
// words, one per line); everything outside the markers is ignored. The
// program reads each arrival of the answer on its own, so a block cut by an
// arrival boundary yields nothing from either piece: nothing is lost by it,
// the words come again with the next request.
#include <QString>
#include <QStringList>

namespace zumbio {

// The identifier the request names: the stored one when it is all decimal
// digits, else "0" (the whole list again).
QString SpamListIdToSend(const QString& stored);

// The request, lines ended by CR LF, ended by an empty line.
QString SpamListRequest(const QString& id, const QString& hostName, const QString& userAgent);

struct SpamListArrival {
  QString id;         // trimmed; counts only when all digits
  QStringList lines;  // the block, trimmed, split into lines (empty lines kept out)
};

// What one arrival holds. Markers missing or in the wrong order give an
// empty identifier or no lines.
SpamListArrival ReadSpamListArrival(const QString& arrival);

}  // namespace zumbio
