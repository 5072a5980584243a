// Room events with arbitrary fields, rendered as the room window writes them:
// the entry box with its scroll call, the invitation notice, and the safe
// form alone. Any script but the program's own, any handler but on the
// program's own links, a script address, a frame or plug-in, or markup left
// open that would swallow what the program writes next, stops the run.
//
// Input bytes build the fields: bytes below 0x80 are themselves, 0x80 to
// 0xBF stand for the markup that matters here (tags, handlers, addresses,
// comments, the program's own codes), 0xC0 to 0xFE for awkward characters,
// and 0xFF ends a field. The first two bytes choose the kind, the flags and
// the body menu's marks.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/Folders.h"
#include "body/BodyWrite.h"
#include "body/SafeHtml.h"
#include "room/Notice.h"
#include "room/RenderEntry.h"
#include "unit/room/BodyScan.h"

using namespace zumbio;

namespace {

const char* const kTokens[64] = {
    "<script>", "</script>", "<script", "<SCRIPT ", "<img src=\"", "\" />", "<img src=x onerror=", " onclick=",
    " onmouseover=\"", "javascript:", "java&#x09;script:", "vbscript:", "data:text/html,", "<a href=\"", "</a>",
    "<iframe src=", "<object width=\"425\" height=\"350\"><param name=\"movie\" value=\"", "<embed src=\"",
    "<meta http-equiv=refresh content=", "<base href=", "<link rel=stylesheet href=", "<style>", "</style>",
    "expression(", "<!--", "-->", "--!>", "<!-->", "<!x", "<?", "</", "<b>", "<font color=\"", "</font>",
    "[http://", ".png]", ".gif]", "&#4;", "&#1;", "&#10;", "ZmbCrypt(", ")", "&#", "&amp;", "&quot;", "&#8238",
    "[05]", "[07]", "http://video.example/watch?v=abc&x", "http://video.example/v/", "reservadamente", "Todos",
    "entra na sala...", "grita", "'", "\"", "\\", ">", "<", "<textarea>", "<svg onload=", "<plaintext>",
    "','http://a.example/','http://b.example/", "S07.wav",
};

const char16_t kAwkward[] = {0x0000, 0x0005, 0x0006, 0x000D, 0x000A, 0x2028, 0x2029, 0xD800, 0xDC00, 0xFFFE, 0x202E};

QString FieldFrom(const uint8_t*& p, const uint8_t* end) {
  QString out;
  for (; p < end; ++p) {
    const uint8_t b = *p;
    if (b == 0xFF) {
      ++p;
      break;
    }
    if (b < 0x80) out += QChar(b);
    else if (b < 0xC0) out += QString::fromUtf8(kTokens[b - 0x80]);
    else out += QChar(kAwkward[(b - 0xC0) % std::size(kAwkward)]);
  }
  return out;
}

void Check(const char* what, const QString& written, const QList<QRegularExpression>& scripts) {
  QStringList problems = test::BodyViolations(written, scripts);
  if (!test::EndsWithScrollCall(written)) problems << "the program's scroll call was swallowed";
  if (problems.isEmpty()) return;
  std::fprintf(stderr, "%s: %s\n--- written:\n%s\n", what, problems.join("; ").toUtf8().constData(),
               written.left(4000).toUtf8().constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool folder = [] {
    Folders::SetProgramFolder(QStringLiteral("/opt/zumbio/"));
    return true;
  }();
  (void)folder;
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const uint8_t marks = data[1];
  const uint8_t* p = data + 2;
  const uint8_t* end = data + size;

  RoomEvent e;
  e.server = ServerKindFromInt(flags % 3);
  e.FromMe = flags & 0x04;
  e.NotPersonal = flags & 0x08;
  if (flags & 0x10) e.kind = RoomEvent::Kind::EntryOrExit;
  for (QString* field : {&e.Text, &e.Sender, &e.Target, &e.Action, &e.ReservedMark, &e.SenderBlock, &e.SenderColor,
                         &e.Time, &e.ExtraBlock, &e.MessageCell, &e.Video, &e.Midi, &e.Sound, &e.Chunk, &e.Invitation})
    *field = FieldFrom(p, end);

  RenderOptions o;
  o.serviceNick = (flags & 0x20) ? e.Target : QStringLiteral("Eu");
  o.showAvatars = marks & 0x01;
  o.showEmoticons = marks & 0x02;
  o.showProfile = marks & 0x04;
  o.oldProfile = marks & 0x08;
  o.showColours = marks & 0x10;
  o.showFormats = marks & 0x20;
  o.midiAllowed = marks & 0x40;
  o.picturesAllowed = marks & 0x80;
  o.playerExists = flags & 0x40;

  static const QList<QRegularExpression> entryScripts{test::ScrollScript(), test::ProfileWidgetScript()};
  static const QList<QRegularExpression> noticeScripts{test::ScrollScript(), test::InvitationCall()};
  static const QList<QRegularExpression> scrollOnly{test::ScrollScript()};

  const RenderedEntry r = RenderEntry(e, o);
  Check("entry", BodyWriteText(AppendEntryHtml(r.html, e.NotPersonal, e.IsEntryOrExit(), e.FromMe), true),
        entryScripts);

  const QString invitation = InvitationNotice(e.Invitation);
  if (!invitation.isEmpty()) Check("invitation", BodyWriteText(NoticeHtml(invitation), true), noticeScripts);

  const QString safe = SafeHtml(e.Text);
  Check("safe form", BodyWriteText("<div>" + safe + "</div>", true), scrollOnly);
  const QString changed = ChangeFirstTextRun(safe, [](const QString& t) { return t + u'x'; });
  Check("text run", BodyWriteText("<div>" + changed + "</div>", true), scrollOnly);
  return 0;
}
