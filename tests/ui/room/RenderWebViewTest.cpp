// The body's head and entries in the real web view: hostile service text runs
// nothing, every entry stays one box of its own, and the head's scripts (the
// delete button, the invitation buttons) and the program's links work.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "body/BodyView.h"
#include "room/BodyHead.h"
#include "room/Notice.h"
#include "room/RenderEntry.h"
#include "ui/room/RoomTestSupport.h"
#include "unit/room/RoomTestSupport.h"

namespace zumbio {
namespace {

// Every way the service's text could try to run script when written; each
// would set window.pwned.
const char* const kHostile[] = {
    "<script>window.pwned='script'</script>",
    "<img src=nada.png onerror=\"window.pwned='onerror'\">",
    "<svg onload=\"window.pwned='svg'\"></svg>",
    "<body onload=\"window.pwned='body'\">",
    "<iframe src=\"javascript:parent.pwned='iframe'\"></iframe>",
    "<iframe srcdoc=\"<script>parent.pwned='srcdoc'</script>\"></iframe>",
    "<object data=\"javascript:parent.pwned='object'\"></object>",
    "<embed src=\"javascript:parent.pwned='embed'\">",
    "<input autofocus onfocus=\"window.pwned='focus'\">",
    "<details open ontoggle=\"window.pwned='toggle'\"><summary>x</summary></details>",
    "<video><source onerror=\"window.pwned='source'\"></video>",
    "<style>@import 'javascript:window.pwned=1';</style>",
    "<!--><img src=nada.png onerror=\"window.pwned='comment'\">-->",
    "<scr<script>ipt>window.pwned='split'</script>",
    "<img src=\"nada.png\" title=\"x\"onerror=\"window.pwned='glued'\">",
    "<b><i><a href='#'><font size=7>nunca fechado",
    "<img src=\"nada.png",
    "<textarea>",
    "[http://nada.invalid/a.png onerror=window.pwned='picture' ]x.png]",
    "<a href=\"jav&#x09;ascript:window.pwned='link'\" id=\"evil\">clique</a>",
};

// Holds one body view per test; entries are written with the same composition the room window
// uses, and scripts read the page back through RunInBody, so each check sees every write made
// before it.
class RenderWebViewTest : public ::testing::Test {
 protected:
  // The head is started before any entry is appended, so the head's scripts for the delete and
  // invitation buttons are on the page when the entries arrive.
  RenderWebViewTest() {
    view.resize(600, 400);
    view.show();
    view.Start(BuildBodyHead(BodyHeadSettings()), false);
  }

  // Writes an event as the room window does.
  void Append(const RoomEvent& e, const RenderOptions& o = {}) {
    // RenderEntry turns the event and options into markup, and AppendEntryHtml wraps it according
    // to the event's personal, entry-or-exit and from-me flags.
    view.Write(AppendEntryHtml(RenderEntry(e, o).html, e.NotPersonal, e.IsEntryOrExit(), e.FromMe), true);
  }

  // An answer that does not come within test::kWaitMs is an invalid QVariant, which reads back
  // here as an empty string, so a failed script shows up as a mismatch.
  std::string Run(const QString& script) { return test::RunInBody(view, script).toString().toStdString(); }

  // After every earlier write: an image error of the program's own, so that
  // the errors of the pictures written before it have been dispatched.
  void WaitForPictureErrors() {
    // The trailing 1 gives the script an answer. The probe is created after every earlier write,
    // so its error event comes after the errors of the pictures already written.
    Run("var probe = new Image(); probe.onerror = function () { window.probed = 1; }; probe.src = 'nada-ainda.png'; 1");
    // window.probed reads as "undefined" until the probe's handler has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Run("String(window.probed)") == "1"; }, test::kWaitMs));
  }

  BodyView view;
};

using test::Message;

// For each hostile string, at least one entry's script, if any ran, would set window.pwned before
// the checks below.
TEST_F(RenderWebViewTest, HostileServiceTextRunsNothingAndStaysInItsBox) {
  int entries = 0;
  // Each of the 20 strings goes to all three server kinds, so 60 entries are written, and each one
  // is expected as its own box.
  for (const char* hostile : kHostile) {
    for (ServerKind kind : {ServerKind::Uol, ServerKind::Bol, ServerKind::Classic}) {
      // The same text fills the message, sender, action and extra block at once, so every field
      // the entry renders carries it.
      RoomEvent e = Message(kind, QString::fromUtf8(hostile));
      e.Sender = QString::fromUtf8(hostile);
      e.Action = QString::fromUtf8(hostile);
      e.ExtraBlock = QString::fromUtf8(hostile);
      RenderOptions o;
      // Pictures are allowed so that the bracketed picture syntax is rendered as an image and not
      // left as plain text.
      o.picturesAllowed = true;
      Append(e, o);
      ++entries;
    }
  }
  // The link with id "evil" is clicked only if it survived, so that a script in its href would
  // have had its chance to run before the check.
  Run("var evil = document.getElementById('evil'); if (evil) evil.click(); 1");
  WaitForPictureErrors();
  // Payloads inside frames write to the parent, so both the window and its parent must still lack
  // pwned.
  EXPECT_EQ(Run("String(window.pwned) + ',' + String(window.parent.pwned)"), "undefined,undefined");
  // Each entry is a box of its own right in the body: none swallowed the next.
  EXPECT_EQ(Run("String(document.querySelectorAll('body > div.generica').length)"), std::to_string(entries));
  // Handlers only on the program's links; no frame, plug-in or foreign script.
  EXPECT_EQ(Run(R"JS(
    (function () {
      var forms = /^(deleteline\(this\)|window\.external\.(NickClick|ImgClick|QuoteClick|TubeClick|playmidi|Camera)\(.*\);?)$/;
      var bad = [];
      document.querySelectorAll('body *').forEach(function (el) {
        for (var i = 0; i < el.attributes.length; i++) {
          var a = el.attributes[i];
          if (/^on/i.test(a.name) && !(el.tagName == 'A' && a.name == 'onclick' && forms.test(a.value)))
            bad.push(el.tagName + ' ' + a.name);
        }
        if (/^(IFRAME|OBJECT|EMBED|FRAME|META|BASE|LINK|FORM|INPUT|TEXTAREA|SVG|VIDEO|DETAILS)$/i.test(el.tagName))
          bad.push(el.tagName);
        if (el.tagName == 'SCRIPT' && el.text != 'top.scl()') bad.push('script ' + el.text.slice(0, 40));
      });
      return bad.join('|');
    })())JS"),
            "");
}

TEST_F(RenderWebViewTest, DeleteButtonRemovesItsEntryOnly) {
  Append(Message(ServerKind::Uol, "primeira"));
  Append(Message(ServerKind::Uol, "segunda"));
  // Clicks the first link of the first entry, which the test expects to be that entry's delete
  // button.
  Run("document.querySelectorAll('body > div.generica')[0].querySelector('a').click(); 1");
  // The last word of each remaining entry's text is its message, so only "segunda" may be left.
  EXPECT_EQ(Run("Array.prototype.map.call(document.querySelectorAll('body > div.generica'), "
                "function (d) { return d.textContent.trim().split(' ').pop(); }).join(',')"),
            "segunda");
  EXPECT_EQ(Run("String(document.querySelectorAll('div.programa').length)"), "1");  // the header box stays
}

TEST_F(RenderWebViewTest, ProgramLinksReachTheWindowWithTheirArguments) {
  QSignalSpy calls(&view.Bridge(), &BodyBridge::Called);
  RoomEvent e = Message(ServerKind::Uol, "oi");
  // Quotes and ampersands in the sender and target check that link arguments reach the window
  // unescaped.
  e.Sender = "Ana \"a\" & 'b'";
  e.Target = "Bia & \"c\"";
  e.FromMe = true;
  e.NotPersonal = false;
  e.ReservedMark = "reservadamente";
  Append(e);
  // A notice from the program supplies the div.programa box that holds the LimpaBody link.
  view.Write(NoticeHtml(SizeHintNotice()), true);
  // Clicked in this order, the links are expected as Camera with the target, NickClick with the
  // sender, then LimpaBody.
  Run("['#linkReservado', 'div.pessoal a[onclick*=NickClick]', 'div.programa a[onclick*=LimpaBody]']"
      ".forEach(function (s) { document.querySelector(s).click(); }); 1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 3; }, test::kWaitMs));
  const auto at = [&](int i) { return calls.at(i).at(0).value<BodyCallRequest>(); };
  EXPECT_EQ(at(0).call, BodyCall::Camera);
  EXPECT_EQ(at(0).args, QStringList{"Bia & \"c\""});
  EXPECT_EQ(at(1).call, BodyCall::NickClick);
  EXPECT_EQ(at(1).args, QStringList{"Ana \"a\" & 'b'"});
  EXPECT_EQ(at(2).call, BodyCall::LimpaBody);
}

TEST_F(RenderWebViewTest, InvitationButtonsOpenTheRoomAndGreyOut) {
  QSignalSpy asked(&view, &BodyView::NewWindow);
  // The nick part tries to close its quoted argument early and carries an image whose error
  // handler would set window.pwned.
  const QString notice = InvitationNotice(
      "<b>Bia</b><img src=nada.png onerror=\"window.pwned=1\">','http://127.0.0.1:9/bpm/aceitar','"
      "http://127.0.0.1:9/bpm/ChatDenyingCommand");
  ASSERT_FALSE(notice.isEmpty());
  view.Write(NoticeHtml(notice), true);
  // The invitation shows only the nick's text, with the markup around it gone.
  EXPECT_EQ(Run("document.querySelector('span[id^=blInviteBPM] strong').textContent"), "Convite: Bia");
  Run("document.querySelectorAll('img.botao-bpm')[0].click(); 1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() >= 1; }, test::kWaitMs));
  EXPECT_EQ(asked.at(0).at(0).toUrl().toString().toStdString(), "http://127.0.0.1:9/bpm/aceitar");
  // One click on the first button turns both buttons to the inactive class.
  EXPECT_EQ(Run("Array.prototype.map.call(document.querySelectorAll('span[id^=blInviteBPM] img[class]'), "
                "function (i) { return i.className; }).join(',')"),
            "botao-bpm-inativo,botao-bpm-inativo");
  // The picture inside the notice must have failed before pwned is read, or an undefined value
  // would prove nothing.
  WaitForPictureErrors();
  EXPECT_EQ(Run("String(window.pwned)"), "undefined");
}

}  // namespace
}  // namespace zumbio
