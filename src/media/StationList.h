#pragma once
// The radio's station list page, built from the user's station file
// "radiouol.txt" (configuration folder): one station per line, the page
// address before the first "|", the display name after it. Names are HTML as
// the user wrote them (entities and repeated blanks included); a line
// without "|" is a station with no address whose name is the whole line.
//
// The page lists the stations in two columns: with n lines and h = n div 2,
// lines 0 to h go to the first column and the rest to the second. Every link
// calls openRadio(), which the page does not define: the script fails, the
// click is not cancelled, and the view follows the link's own address to the
// station's page, which plays the station.
#include <QString>
#include <QStringList>

namespace zumbio {

struct Station {
  QString address;
  QString name;
};
Station StationOf(const QString& line);

// The whole page for the station file's lines.
QString StationListPage(const QStringList& lines);
// What the view shows when the station file cannot be loaded: the error
// heading with the file's full path.
QString StationFileErrorPage(const QString& path);

// The station file's path, and the page for it as it is on disk now (the
// error heading when it is missing or cannot be read; the reason is logged).
QString StationFilePath();
QString LoadStationListPage(const QString& path = StationFilePath());

}  // namespace zumbio
