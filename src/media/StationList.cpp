/*
 * Turns the station file's lines into one HTML page. Each line is split at its first "|" into an
 * address and a name, and each station becomes a list link. The fixed head, the column break and
 * the tail are placed around the links as lines joined by newlines. LoadStationListPage reads the
 * file through ReadLines. When the file is missing or cannot be read, it returns the error heading
 * instead, and logs the reason only for a read failure.
 */
#include "media/StationList.h"

#include <QFileInfo>

#include "base/Folders.h"
#include "base/LogLine.h"
#include "base/TextFile.h"

namespace zumbio {
namespace {

// The page up to the opening of the first column.
const char kHead[] = R"(<html>
<head>
<title>Rádio UOL</title>
<style type="text/css">
* { margin: 0; }
div { font: 9px Verdana, Geneva, sans-serif; }
#cabecalho { background-color: #000; color: #FFF; text-align: center; }
#playlist { width: 50%; float: left; padding: 0; }
li { list-style: none; }
a { color: #06C; text-decoration: none; }
a:hover { text-decoration: underline; }
.titulo { color: #CCC; text-align: center; }
.clear { clear: both; }
body { background-color: #FFF; }
</style>
</head>
<body>
<div id="cabecalho"><b>Playlists</b></div>
<div id="playlist">
<ul>)";

// Closes the first column's list and div and opens the second column. It is inserted once, after
// the station at index n div 2.
const QStringList kColumnBreak = {QStringLiteral("</ul>"), QStringLiteral("</div>"),
                                  QStringLiteral("<div id=\"playlist\">"), QStringLiteral("<ul>")};
const QStringList kTail = {QStringLiteral("</ul>"), QStringLiteral("</div>"), QStringLiteral("<div class=clear></div>"),
                           QStringLiteral("</body>"), QStringLiteral("</html>")};

}  // namespace

// Only the first "|" splits, so later bars stay in the name: "a|b|c" gives address "a" and name
// "b|c", and "|x" gives an empty address.
Station StationOf(const QString& line) {
  const qsizetype bar = line.indexOf(u'|');
  if (bar < 0) return {QString(), line};
  return {line.left(bar), line.mid(bar + 1)};
}

QString StationListPage(const QStringList& lines) {
  QStringList page = QString::fromUtf8(kHead).split(u'\n');
  const qsizetype half = lines.size() / 2;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const Station station = StationOf(lines[i]);
    page << QStringLiteral("<li>&nbsp;<a onClick=\"openRadio(this.href);return false;\" href=\"") +
                station.address + QStringLiteral("\">") + station.name + QStringLiteral("</a></li>");
    // Because the break follows station h, the first column takes h + 1 stations. With 5 lines, h
    // = 2, so stations 0–2 go left and 3–4 go right. With 1 line the second column is empty. With
    // no lines the loop never runs and no break is added.
    if (i == half) page << kColumnBreak;
  }
  page << kTail;
  return page.join(u'\n');
}

QString StationFileErrorPage(const QString& path) {
  return QStringLiteral("<h1>Erro ao tentar carregar o arquivo ") + path;
}

QString StationFilePath() { return Folders::Config() + QStringLiteral("radiouol.txt"); }

QString LoadStationListPage(const QString& path) {
  // The existence check comes first, so a missing file gives the error page without a log line;
  // only a failed read is logged.
  if (!QFileInfo::exists(path)) return StationFileErrorPage(path);
  QString why;
  const std::optional<QStringList> lines = ReadLines(path, &why);
  if (!lines) {
    LogLine(QStringLiteral("erro"),
            QStringLiteral("Não foi possível carregar o arquivo %1: %2").arg(QFileInfo(path).fileName(), why));
    return StationFileErrorPage(path);
  }
  return StationListPage(*lines);
}

}  // namespace zumbio
