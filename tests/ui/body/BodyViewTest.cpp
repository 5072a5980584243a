/*
 * These tests check BodyView, the page where a room's entries are written, through its public
 * calls and scripts run inside the page. The fixture shows a 400x300 view started with kHead. Each
 * test writes HTML, then reads the page back with RunInBody or BodyHtml, or watches signals with
 * QSignalSpy. The writes cover clearing, order, continued markup, escaping, bridge calls from
 * links, requests for new windows, function keys and a crashed page process. A last test without
 * the fixture checks which renderer ChooseRendering picks from the environment.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "body/BodyView.h"
#include "common/Keyboard.h"
#include "common/LogAndFiles.h"
#include "ui/room/RoomTestSupport.h"

namespace zumbio {
namespace {

// scl() adds one to window.scrolled on each call, so a test can count how many writes asked to
// scroll.
const QString kHead = "<!doctype html><head><title>t</title>"
                      "<script>function scl(){window.scrolled=(window.scrolled||0)+1;}</script></head><body>";

class BodyViewTest : public ::testing::Test {
 protected:
  BodyViewTest() {
    view.resize(400, 300);
    view.show();
    view.Start(kHead, false);
  }
  BodyView view;
};

TEST_F(BodyViewTest, WritesArriveWholeAndInOrderAcrossAClearing) {
  // 300 writes queued before the clearing; none of them may show up after it, not even if they
  // arrive late.
  for (int i = 0; i < 300; ++i) view.Write(QString("<div class=\"e\">%1</div>").arg(i), false);
  // A write of only whitespace and line breaks must add nothing to the page.
  view.Write("   \r\n ", false);  // nothing to write
  view.Clear(false);
  for (int i = 300; i < 600; ++i) view.Write(QString("<div class=\"e\">%1</div>").arg(i), i == 599);
  const QVariant order = test::RunInBody(
      view, "Array.prototype.map.call(document.querySelectorAll('div.e'), function(d){return d.textContent;}).join(',')");
  QStringList expected;
  // Expected text: "300,301,...,599", with entries 0-299 gone and the rest in write order.
  for (int i = 300; i < 600; ++i) expected << QString::number(i);
  EXPECT_EQ(order.toString(), expected.join(','));
  // The head came back after the clearing, and the last write scrolled.
  EXPECT_EQ(test::RunInBody(view, "typeof scl + ':' + window.scrolled").toString(), "function:1");
  EXPECT_TRUE(view.Idle());
}

TEST_F(BodyViewTest, AWriteIsParsedAsAContinuationOfTheOpenDocument) {
  view.Write("<div id=\"a\"><b>meio", false);
  view.Write(" fim</b></div><p id=\"b\">depois</p>", false);
  const QString html = test::BodyHtml(view);
  // Starting with "<body>" means the writes landed in the body and did not open a new document.
  EXPECT_TRUE(html.startsWith("<body>")) << html.toStdString();
  EXPECT_TRUE(html.contains("<div id=\"a\"><b>meio fim</b></div><p id=\"b\">depois</p>")) << html.toStdString();
}

TEST_F(BodyViewTest, TheBridgeTakesItsCallsFromLinksInThePage) {
  QSignalSpy calls(&view.Bridge(), &BodyBridge::Called);
  // Characters 5 and 6 are expected to reach the bridge as '"' and '&' (see the args check below).
  const QString carried = QString("a") + QChar(5) + "b" + QChar(6) + "c";
  view.Write("<a id=\"n\" onclick=\"window.external.NickClick('" + carried + "')\">n</a>"
             "<a id=\"l\" onclick=\"window.external.LimpaBody\">l</a>"
             "<a id=\"m\" onclick=\"window.external.PLAYMIDI('x.mid','Ana','Bia')\">m</a>"
             "<a id=\"u\" onclick=\"window.external.Navigate('x')\">u</a>",
             false);
  test::RunInBody(view, "['n','l','m','u'].forEach(function(id){document.getElementById(id).click();}); 1");
  // Four links are clicked but only three bridge calls are expected: Navigate is not reported
  // through Called. "LimpaBody" with no parentheses still counts as a call.
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 3; }, test::kWaitMs));
  QTest::qWait(200);  // a fourth call would have arrived by now
  ASSERT_EQ(calls.size(), 3);
  // First argument of the i-th Called emission, as a BodyCallRequest.
  const auto at = [&](int i) { return calls.at(i).at(0).value<BodyCallRequest>(); };
  EXPECT_EQ(at(0).call, BodyCall::NickClick);
  EXPECT_EQ(at(0).args, QStringList{"a\"b&c"});
  EXPECT_EQ(at(1).call, BodyCall::LimpaBody);
  EXPECT_EQ(at(2).call, BodyCall::PlayMidi);
  EXPECT_EQ(at(2).args, (QStringList{"x.mid", "Ana", "Bia"}));
}

TEST_F(BodyViewTest, PagesNeverTakeTheBodyAway) {
  QSignalSpy asked(&view, &BodyView::NewWindow);
  view.Write("<div id=\"keep\">fica</div><a id=\"go\" href=\"http://127.0.0.1:9/fora\">x</a>", false);
  test::RunInBody(view, "document.getElementById('go').click(); window.open('http://127.0.0.1:9/janela'); 1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() >= 2; }, test::kWaitMs));
  QStringList addresses;
  for (const auto& call : asked) addresses << call.at(0).toUrl().toString();
  // Sorted because the link and window.open may be reported in either order.
  addresses.sort();
  EXPECT_EQ(addresses, (QStringList{"http://127.0.0.1:9/fora", "http://127.0.0.1:9/janela"}));
  // Neither request navigated the page away: the earlier entry is still there.
  EXPECT_EQ(test::RunInBody(view, "document.getElementById('keep').textContent").toString(), "fica");
}

TEST_F(BodyViewTest, FunctionKeysAreCaughtBeforeThePage) {
  QSignalSpy keys(&view, &BodyView::KeyCaught);
  view.Write("<div>x</div>", false);
  test::RunInBody(view, "window.seen=0; document.addEventListener('keydown', function(){window.seen++;}); 1");
  // Waits until the page has made its focus widget, so the key presses reach it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.focusProxy() != nullptr; }, test::kWaitMs));  // the page's widget
  ASSERT_TRUE(test::ClickInto(&view));
  for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_A}) ASSERT_TRUE(test::Press(&view, key));
  // F5, F6 and F9 are caught by the view. "A" is not caught, and the page's keydown listener
  // counts only it (seen == 1).
  ASSERT_EQ(keys.size(), 3);
  EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_F5));
  EXPECT_EQ(keys.at(2).at(0).toInt(), int(Qt::Key_F9));
  EXPECT_TRUE(QTest::qWaitFor([&] { return test::RunInBody(view, "window.seen").toInt() == 1; }, test::kWaitMs));
}

// Writes go to the page as string literals of script, batched: every
// character arrives as it was, whatever the literal had to escape.
TEST_F(BodyViewTest, EveryCharacterOfABatchOfWritesReachesThePage) {
  // Covers what a script string literal must escape: quotes, backslash, "</div>", U+2028 and
  // U+2029, a tab, a character outside the BMP and accented letters.
  const QString text = QString::fromUtf8("aspas \" barra \\ fim</div> \u2028\u2029 tab\t \U0001F600 \u00e7\u00e3o '");
  // HTML-escaped before writing, so each div's textContent must equal the raw text.
  for (int i = 0; i < 3; ++i) view.Write(QString("<div class=\"t\">") + text.toHtmlEscaped() + "</div>", false);
  const QVariant seen = test::RunInBody(
      view, "Array.prototype.map.call(document.querySelectorAll('div.t'), function(d){return d.textContent;}).join('|')");
  EXPECT_EQ(seen.toString(), QStringList({text, text, text}).join(u'|'));
}

// When the page's process ends, the body is rebuilt from its entries.
TEST_F(BodyViewTest, APageWhoseProcessEndsIsRebuiltFromTheEntries) {
  for (int i = 0; i < 20; ++i) view.Write(QString("<div class=\"e\">%1</div>").arg(i), false);
  // Waits until the 20 writes have been handled, so they count as the view's entries before the
  // crash.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.Idle(); }, test::kWaitMs));
  QSignalSpy ended(view.page(), &QWebEnginePage::renderProcessTerminated);
  // Loading this address makes the renderer process crash.
  view.page()->load(QUrl("chrome://crash"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 1; }, test::kWaitMs));
  view.Write("<div class=\"e\">20</div>", false);
  QStringList expected;
  for (int i = 0; i <= 20; ++i) expected << QString::number(i);
  // Entries 0 to 19 must come back from the view's own record, with 20 after them; the page is
  // polled because rebuilding takes time.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return test::RunInBody(view, "Array.prototype.map.call(document.querySelectorAll('div.e'),"
                                 " function(d){return d.textContent;}).join(',')").toString() == expected.join(',');
  }, test::kWaitMs));
}

// The web engine without a GPU: the views are drawn by Qt Quick's software
// renderer, and the program goes without OpenGL, unless a renderer or an
// OpenGL integration was chosen.
TEST(BodyViewRendering, SoftwareQuickRendererWhenTheEngineHasNoGpu) {
  // Per row: the engine flags, the preset Qt Quick, RHI and XCB GL variables, and the Quick
  // backend and GL integration expected after ChooseRendering. Only a flag containing
  // "--disable-gpu" triggers software with no GL. A preset Quick backend or GL integration is
  // kept, a preset RHI backend prevents any change, and "--disable-gpu-compositing" alone changes
  // nothing.
  const struct {
    const char *flags, *quick, *rhi, *gl, *expected, *expectedGl;
  } cases[] = {
      {"--no-sandbox --disable-gpu", "", "", "", "software", "none"},
      {"--disable-gpu", "", "", "", "software", "none"},
      {"--disable-gpu", "", "", "glx", "software", "glx"},  // the user's choice stays
      {"--no-sandbox", "", "", "", "", ""},
      {"", "", "", "", "", ""},
      {"--disable-gpu-compositing", "", "", "", "", ""},
      {"--disable-gpu", "opengl", "", "", "opengl", ""},  // the user's choice stays
      {"--disable-gpu", "", "opengl", "", "", ""},
  };
  // The runner's values are saved and put back after the loop, so later tests in the process see
  // them again.
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), quick = qgetenv("QT_QUICK_BACKEND"),
                   rhi = qgetenv("QSG_RHI_BACKEND"), gl = qgetenv("QT_XCB_GL_INTEGRATION");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
    qputenv("QT_QUICK_BACKEND", c.quick);
    qputenv("QSG_RHI_BACKEND", c.rhi);
    qputenv("QT_XCB_GL_INTEGRATION", c.gl);
    // Reads and writes the process environment, so each row sets all four variables first and the
    // rows do not affect each other.
    BodyView::ChooseRendering();
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), QByteArray(c.expected));
    EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), QByteArray(c.expectedGl));
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  qputenv("QT_QUICK_BACKEND", quick);
  qputenv("QSG_RHI_BACKEND", rhi);
  qputenv("QT_XCB_GL_INTEGRATION", gl);
}

}  // namespace
}  // namespace zumbio
