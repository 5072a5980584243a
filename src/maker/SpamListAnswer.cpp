/*
 * Builds the spam-list request text and takes the identifier and the word lines out of one arrival
 * of the answer.
 */
#include "maker/SpamListAnswer.h"

#include "base/TextFile.h"
#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio {

// For example, a stored "42" is sent as it is, while "4a2" is sent as "0".
QString SpamListIdToSend(const QString& stored) { return IsAllDigits(stored) ? stored : QStringLiteral("0"); }

QString SpamListRequest(const QString& id, const QString& hostName, const QString& userAgent) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("GET /antispam/antispam2.php?&id=") + id + QStringLiteral(" HTTP/1.0") + crlf +
         QStringLiteral("Accept: */*") + crlf + QStringLiteral("Accept-Language: pt-BR") + crlf +
         QStringLiteral("Host: ") + hostName + crlf + QStringLiteral("User-Agent: ") + userAgent + crlf + crlf;
}

SpamListArrival ReadSpamListArrival(const QString& arrival) {
  SpamListArrival read;
  read.id = TextBetween(arrival, QStringLiteral("<id>"), QStringLiteral("</id>")).trimmed();
  // The block runs from "<inicio>" up to "<fim>". It is trimmed before splitting, and blank lines
  // inside it are dropped.
  const QString block = TextBetween(arrival, QStringLiteral("<inicio>"), QStringLiteral("<fim>")).trimmed();
  for (const QString& line : SplitLines(block))
    if (!line.isEmpty()) read.lines << line;
  return read;
}

}  // namespace zumbio
