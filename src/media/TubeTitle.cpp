#include "media/TubeTitle.h"

#include "base/CodePage.h"
#include "base/HostRoles.h"
#include "text/Entities.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

// What the pattern <meta name="title" content="([^']*)"> (letter case
// ignored) finds first, cut at the first '"> of the content, which is all of
// it the title keeps. Scanned by hand, once over the page: the pattern would
// backtrack over the rest of a big page without an apostrophe.
QString TitleElement(const QString& page) {
  const QString open = QStringLiteral("<meta name=\"title\" content=\"");
  const QString close = QStringLiteral("\">");
  qsizetype quote = -1;  // the first apostrophe at or after the content (page.size() when none)
  qsizetype end = -1;    // the first '">' at or after the content
  for (qsizetype at = page.indexOf(open, 0, Qt::CaseInsensitive); at >= 0;
       at = page.indexOf(open, at + 1, Qt::CaseInsensitive)) {
    const qsizetype content = at + open.size();
    if (quote < content) {
      quote = page.indexOf(u'\'', content);
      if (quote < 0) quote = page.size();
    }
    if (end < content) {
      end = page.indexOf(close, content);
      if (end < 0) return {};
    }
    if (end < quote) return page.mid(at, end + close.size() - at);
  }
  return {};
}

}  // namespace

QString TubeWatchPath(const QString& link) {
  const qsizetype at = link.indexOf(QStringLiteral("/v/"));
  return QStringLiteral("/watch?v=") + (at < 0 ? QString() : link.mid(at + 3));
}

QString TubeWatchLink(const QString& watchPath) {
  return QStringLiteral("http://") + Host(HostRole::VideoSite) + watchPath;
}

QString TubeTitleFromPage(const QString& page) {
  const QString found = TextBetween(TitleElement(page), QStringLiteral("content=\""), QStringLiteral("\">"));
  if (found.isEmpty()) return QStringLiteral("Untitled");
  const QString decoded = DecodeAmpQuot(found).replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  return QString::fromUtf8(ToAnsi(decoded));
}

QString TubeTabCaption(const QString& title) {
  constexpr qsizetype kLongest = 35;
  if (title.size() <= kLongest) return title;
  const qsizetype cut = title.at(kLongest - 1).isHighSurrogate() ? kLongest - 1 : kLongest;
  return title.left(cut) + QStringLiteral("...");
}

}  // namespace zumbio
