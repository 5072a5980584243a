// What the video player makes of a video link and of the video site's page.
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/HostRoles.h"
#include "common/QStringPrinter.h"
#include "media/TubeTitle.h"

using namespace zumbio;

namespace {

// A page as the request hands it over: its UTF-8 bytes, one character each.
QString AsReceived(const QString& page) { return FromAnsi(page.toUtf8()); }

}  // namespace

TEST(TubeTitle, FoundInThePagesTitleMetaElement) {
  struct Case {
    const char* page;
    const char* title;
  };
  const Case cases[] = {
      {R"(<head><meta name="title" content="Gatos tocando piano"></head>)", "Gatos tocando piano"},
      // Entities of the site's own writing; "&amp;" goes first, so "&amp;#39;" ends as an apostrophe too.
      {R"(<meta name="title" content="Tom &amp; Jerry: &quot;O gato&quot; d&#39;água">)",
       "Tom & Jerry: \"O gato\" d'água"},
      {R"(<meta name="title" content="a &amp;#39; b">)", "a ' b"},
      {R"(<meta name="title" content="&lt;b&gt;">)", "&lt;b&gt;"},  // no other entity is decoded
      // Markup stays text.
      {R"(<meta name="title" content="<b>Negrito</b> <script>x()</script>">)", "<b>Negrito</b> <script>x()</script>"},
      // The first element counts; the title ends at its first '">'.
      {R"(<meta name="title" content="um"><meta name="title" content="dois">)", "um"},
      {R"(<meta name="title" content="a">b">)", "a"},
      // An element with an apostrophe before its end does not count; the next one may.
      {R"(<meta name="title" content="it's"><meta name="title" content="ok">)", "ok"},
      // The element is found whatever the case of its letters, but its content only as "content=".
      {R"(<META NAME="TITLE" content="Maiúsculas">)", "Maiúsculas"},
      {R"(<META NAME="TITLE" CONTENT="Maiúsculas">)", "Untitled"},
      // Nothing usable: no element, an empty title, an apostrophe inside, other spacing.
      {R"(<title>Só o título</title>)", "Untitled"},
      {R"(<meta name="title" content="">)", "Untitled"},
      {R"(<meta name="title" content="it's">)", "Untitled"},
      {R"(<meta  name="title" content="dois espaços">)", "Untitled"},
      {"", "Untitled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(TubeTitleFromPage(AsReceived(QString::fromUtf8(c.page))), QString::fromUtf8(c.title));
  }
}

TEST(TubeTitle, BytesThatAreNotUtf8ShowAsReplacementCharacters) {
  const QString page = FromAnsi(QByteArray("<meta name=\"title\" content=\"V\xed" "deo\">"));
  EXPECT_EQ(TubeTitleFromPage(page), QString::fromUtf8("V\uFFFDdeo"));
}

TEST(TubeTitle, FoundInHugePages) {
  const QString filler(10 * 1024 * 1024, u'x');
  const QString title = AsReceived(QStringLiteral(R"(<meta name="title" content="Página enorme">)"));
  EXPECT_EQ(TubeTitleFromPage(title + filler), QStringLiteral("Página enorme"));
  EXPECT_EQ(TubeTitleFromPage(filler + title + filler), QStringLiteral("Página enorme"));
  // An element whose content never ends, and thousands that an apostrophe spoils.
  EXPECT_EQ(TubeTitleFromPage(AsReceived(QStringLiteral(R"(<meta name="title" content=")")) + filler),
            QStringLiteral("Untitled"));
  EXPECT_EQ(TubeTitleFromPage(QStringLiteral(R"(<meta name="title" content="'x)").repeated(300000) + "\">"),
            QStringLiteral("Untitled"));
}

TEST(TubeTitle, TabCaptionKeepsThirtyFiveCharacters) {
  const QString t35 = QStringLiteral("Título de trinta e cinco caracteres");
  ASSERT_EQ(t35.size(), 35);
  EXPECT_EQ(TubeTabCaption(t35), t35);
  EXPECT_EQ(TubeTabCaption(t35 + u'!'), t35 + QStringLiteral("..."));
  EXPECT_EQ(TubeTabCaption(QString()), QString());
  // A character outside the basic plane is not cut in two.
  const QString clef = QString(34, u'a') + QString::fromUtf8("\U0001D11E") + QStringLiteral("bc");
  EXPECT_EQ(TubeTabCaption(clef), QString(34, u'a') + QStringLiteral("..."));
}

TEST(TubeTitle, WatchPathAndLinkOfAVideoAddress) {
  SetHost(HostRole::VideoSite, "youtube.com");
  struct Case {
    const char* link;
    const char* path;
  };
  const Case cases[] = {
      {"http://youtube.com/v/abc-_12", "/watch?v=abc-_12"},
      {"http://www.youtube.com/v/x/v/y", "/watch?v=x/v/y"},
      {"http://youtube.com/v/", "/watch?v="},
      {"http://youtube.com/watch?v=abc", "/watch?v="},
  };
  for (const Case& c : cases) EXPECT_EQ(TubeWatchPath(c.link), c.path) << c.link;
  EXPECT_EQ(TubeWatchLink("/watch?v=abc"), "http://youtube.com/watch?v=abc");
  SetHost(HostRole::VideoSite, QString());
}
