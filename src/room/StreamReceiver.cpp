/*
 * Cuts one room's raw byte stream into items. Feed appends each read to buffer_. Before joining,
 * it looks for the token marker, matches the kind's token script around it, and meanwhile looks
 * for refusal texts. After joining, it cuts events at the kind's end-of-event bytes. Each search
 * keeps a cursor and resumes from it. Compact then drops handed-on bytes and shifts every cursor,
 * so all offsets count from buffer_'s current front.
 */
#include "room/StreamReceiver.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "base/CodePage.h"
#include "base/LogLine.h"
#include "text/ServiceMarkers.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

// Every token script ends its last entry with this; its arrival starts the
// extraction.
constexpr QByteArrayView kTokenMarker("OuWMBIRPLw@@");
// The text of the last entry's end. TokenOfScript searches for it case-insensitively after a
// script has matched.
const QString kLastEntryEnd = QStringLiteral("vvOuWMBIRPLw@@");

// The token scripts, and what follows the marker up to their end: the
// extraction waits for those characters, so a script cut anywhere across
// reads is read whole.
struct TokenScript {
  QRegularExpression pattern;
  // Characters from the marker's end to the script's end. For UOL these are `" ) );`, which is 6.
  // For BOL they are `');`, which is 3. For classic they are the quote, CR, LF, ")" and ";", which
  // is 5.
  qsizetype tail;
};

const TokenScript& TokenScriptOf(ServerKind kind) {
  using RE = QRegularExpression;
  static const TokenScript kUol{
      RE(QStringLiteral(R"(parent\.setQueryStr\( parent\.ReturnQry\( "ro=\b.{300,1000}vvOuWMBIRPLw@@" \) \);)"),
         RE::CaseInsensitiveOption),
      6};
  static const TokenScript kBol{
      RE(QStringLiteral(R"(var validstr = new Array\(\x27ro=\b.{20,1000}@@\x27,\x27ro=\b.{20,1000}@@\x27,)"
                        R"(\x27ro=\b.{20,1000}@@\x27,\x27ro=\b.{300,1000}vvOuWMBIRPLw@@\x27\);)"),
         RE::CaseInsensitiveOption | RE::MultilineOption),
      3};
  static const TokenScript kClassic{
      RE(QStringLiteral("var validSTR = new Array\\(\r\n'ro=\\b.{20,1000}@@',\r\n'ro=\\b.{20,1000}@@',\r\n"
                        "'ro=\\b.{20,1000}@@',\r\n'ro=\\b.{20,1000}vvOuWMBIRPLw@@'\r\n\\);"),
         RE::CaseInsensitiveOption | RE::MultilineOption),
      5};
  switch (kind) {
    case ServerKind::Bol: return kBol;
    case ServerKind::Classic: return kClassic;
    case ServerKind::Uol: break;
  }
  // UOL, and any value the switch does not list, gets the UOL script.
  return kUol;
}

// No token script reaches further back from its marker than this (four
// entries of at most 1000 characters and the script's own text).
constexpr qsizetype kTokenReach = 4400;

struct Refusal {
  QString text;
  StreamRefusal why;
};

// In the order they are looked for.
const QList<Refusal>& Refusals() {
  // The first text found, in this order, decides the refusal.
  static const QList<Refusal> list{
      {QStringLiteral("N&atilde;o h&aacute; acentos dispon&iacute;veis na sala"), StreamRefusal::RoomFull},
      {QStringLiteral("home.html?esgotada=true&nodeid="), StreamRefusal::RoomFull},
      {QStringLiteral("Nick j&aacute; est&aacute; sendo usado nesta sala"), StreamRefusal::NickUnavailable},
      {QStringLiteral("Nick inv&aacute;lido para esta sala"), StreamRefusal::NickUnavailable},
      {QStringLiteral("El nick est\u00e1 siendo usado en esta sala"), StreamRefusal::NickUnavailable},
      {QStringLiteral("<p><strong>Erro:</strong> Sala cheia</p>"), StreamRefusal::RoomFull},
  };
  return list;
}

// The first occurrence of `what` in bytes from `from` on, or -1.
qsizetype IndexOf(const QByteArray& bytes, QByteArrayView what, qsizetype from) {
  // A start at or past the end finds nothing without calling memmem.
  if (from >= bytes.size()) return -1;
  const void* at = memmem(bytes.constData() + from, size_t(bytes.size() - from), what.data(), size_t(what.size()));
  return at ? static_cast<const char*>(at) - bytes.constData() : -1;
}

qsizetype LongestRefusal() {
  // Computed once. SeekRefusal backs up by this length minus one, so a refusal text split across
  // two reads is still found.
  static const qsizetype longest = [] {
    qsizetype n = 0;
    for (const Refusal& r : Refusals()) n = std::max(n, r.text.size());
    return n;
  }();
  return longest;
}

// The token of a matched script: from the "ro=" of its last entry to the
// marker that ends that entry, line breaks removed.
QString TokenOfScript(QString script) {
  // Line breaks go first so that the classic script's CR LF pairs never enter the token. The token
  // is what lies between the last "ro=" before the last kLastEntryEnd and that end. With ro at 10
  // and end at 19, mid(13, 6) gives the 6 characters between them.
  script.remove(QStringLiteral("\r\n"));
  const qsizetype end = script.lastIndexOf(kLastEntryEnd, -1, Qt::CaseInsensitive);
  if (end < 0) return {};
  const qsizetype ro = script.lastIndexOf(QStringLiteral("ro="), end, Qt::CaseInsensitive);
  if (ro < 0) return {};
  return script.mid(ro + 3, end - ro - 3);
}

}  // namespace

QString RefusalLogText(StreamRefusal refusal) {
  // Any refusal other than RoomFull gets the nick text.
  return refusal == StreamRefusal::RoomFull ? QStringLiteral("sala cheia.") : QStringLiteral("Nick indispon\u00edvel.");
}

bool RetryBeforeClosing(StreamRefusal refusal) { return refusal == StreamRefusal::NickUnavailable; }

QString EndOfEventScript(ServerKind kind) {
  return kind == ServerKind::Uol ? markers::kEventEndUol : markers::kEventEndTop;
}

QByteArrayView EndOfEventBytes(ServerKind kind) {
  // Converted once and kept static, so the returned view stays valid after the call.
  static const QByteArray uol = markers::kEventEndUol.toLatin1(), top = markers::kEventEndTop.toLatin1();
  return kind == ServerKind::Uol ? uol : top;
}

QString UserListScriptOf(ServerKind kind, QStringView chunk) {
  using RE = QRegularExpression;
  // A case-insensitive test that skips all matching on chunks without the user-list call.
  if (IndexOfNoCase(chunk, markers::kUserList) < 0) return {};
  switch (kind) {
    case ServerKind::Uol: {
      // <script type="text/javascript">Load_Combo("re", "...");</script>
      static const RE list(RE::escape(QStringLiteral("<script type=\"text/javascript\">") + markers::kUserListNicks) +
                               QStringLiteral(".*") + RE::escape(markers::kUserListEnd),
                           RE::CaseInsensitiveOption);
      // Without DotMatchesEverythingOption "." stops at line breaks, so the script must lie on one
      // line. The greedy ".*" reaches the last end marker on that line.
      return list.match(chunk).captured();
    }
    case ServerKind::Bol: {
      // <script>Load_Combo("re", "...", 1);StatusList(1, "...");</script>
      static const RE list(RE::escape(QStringLiteral("<script>") + markers::kUserListNicks) +
                               QStringLiteral(".{1,1000}") + RE::escape(markers::kUserListNicksEnd) +
                               QStringLiteral(".{0,1000}") + RE::escape(markers::kUserListEnd),
                           RE::CaseInsensitiveOption);
      const QString found = list.match(chunk).captured();
      // A BOL list counts only if it also carries the status part.
      return found.contains(markers::kUserListStatus, Qt::CaseInsensitive) ? found : QString();
    }
    case ServerKind::Classic: {
      // Classic uses a plain text search and wraps the inner text in its start and end markers
      // again.
      const QString inner = TextBetween(chunk.toString(), markers::kUserListNicks, markers::kUserListEnd);
      return inner.contains(markers::kUserListStatus, Qt::CaseInsensitive)
                 ? markers::kUserListNicks + inner + markers::kUserListEnd
                 : QString();
    }
  }
  return {};
}

StreamReceiver::StreamReceiver(ServerKind kind) : kind_(kind) {}

QList<StreamItem> StreamReceiver::Feed(QByteArrayView bytes) {
  QList<StreamItem> items;
  // After TokenFailed or Refused every read is ignored.
  if (ended_) return items;
  buffer_.append(bytes);
  if (!joined_) {
    SeekToken(items);
    // Refusals are looked for only while no token has joined, and only in a read that did not end
    // the stream.
    if (!joined_ && !ended_) SeekRefusal(items);
    // kMaxEvent bytes with neither a token nor a refusal end the stream as TokenFailed.
    if (!joined_ && !ended_ && buffer_.size() > kMaxEvent) FailToken(items);
  }
  // Bytes that follow the token script in the same read are cut into events in this same call.
  if (joined_) CutEvents(items);
  if (ended_) {
    buffer_.clear();
    start_ = 0;
  } else {
    Compact();
  }
  return items;
}

void StreamReceiver::SeekToken(QList<StreamItem>& items) {
  const qsizetype tail = TokenScriptOf(kind_).tail;
  while (!joined_ && !ended_) {
    if (pendingMarker_ < 0) {
      const qsizetype at = IndexOf(buffer_, kTokenMarker, tokenScan_);
      if (at < 0) {
        // On a miss, the next search starts marker size minus one back from the end, so a marker
        // split across reads is still found. With 100 bytes and a 12-byte marker, it resumes at
        // 89.
        tokenScan_ = std::max(tokenScan_, buffer_.size() - kTokenMarker.size() + 1);
        return;
      }
      pendingMarker_ = at;
      // Moving one past the marker means that a try which neither joins nor ends goes on to the
      // next occurrence.
      tokenScan_ = at + 1;
    }
    // The try waits until every byte of the script's tail has arrived.
    if (buffer_.size() < pendingMarker_ + kTokenMarker.size() + tail) return;  // the script's end is still coming
    const qsizetype marker = std::exchange(pendingMarker_, -1);
    TryToken(marker, items);
  }
}

bool StreamReceiver::TryToken(qsizetype markerAt, QList<StreamItem>& items) {
  const TokenScript& script = TokenScriptOf(kind_);
  // Only up to kTokenReach bytes before the marker and the script's tail are decoded.
  const qsizetype from = std::max<qsizetype>(0, markerAt - kTokenReach);
  const qsizetype to = markerAt + kTokenMarker.size() + script.tail;
  const QString window = FromAnsi(buffer_.constData() + from, to - from);
  const QRegularExpressionMatch match = script.pattern.match(window);
  // The classic stream counts an attempt only for a script that reads.
  if (kind_ == ServerKind::Classic && !match.hasMatch()) return false;
  ++attempts_;
  const QString token = match.hasMatch() ? TokenOfScript(match.captured()) : QString();
  if (token.isEmpty() || attempts_ >= 4) {
    FailToken(items);
    return false;
  }
  // The token as the send requests use it.
  sendToken_ = token + QStringLiteral("&nout=1");
  joined_ = true;
  // Events start after the token script; what came before is the page head.
  start_ = eventScan_ = from + match.capturedEnd();
  StreamItem item;
  item.type = StreamItem::Type::Joined;
  item.sendToken = sendToken_;
  items.append(item);
  return true;
}

void StreamReceiver::FailToken(QList<StreamItem>& items) {
  // Feed clears the buffer once ended_ is set.
  ended_ = true;
  StreamItem item;
  item.type = StreamItem::Type::TokenFailed;
  items.append(item);
}

void StreamReceiver::SeekRefusal(QList<StreamItem>& items) {
  // Resumes LongestRefusal minus one bytes before the last scan's end, so text split across reads
  // is searched whole. Only the fresh part is decoded.
  const qsizetype from = std::max<qsizetype>(0, refusalScan_ - LongestRefusal() + 1);
  const QString fresh = FromAnsi(buffer_.constData() + from, buffer_.size() - from);
  refusalScan_ = buffer_.size();
  for (const Refusal& refusal : Refusals()) {
    if (!fresh.contains(refusal.text, Qt::CaseInsensitive)) continue;
    ended_ = true;
    StreamItem item;
    item.type = StreamItem::Type::Refused;
    item.refusal = refusal.why;
    items.append(item);
    return;
  }
}

void StreamReceiver::CutEvents(QList<StreamItem>& items) {
  const QByteArrayView end = EndOfEventBytes(kind_);
  for (;;) {
    // Resumes at eventScan_ but never before start_, which skipping can move past it.
    const qsizetype at = IndexOf(buffer_, end, std::max(eventScan_, start_));
    if (at < 0) break;
    const qsizetype stop = at + end.size();
    // While skipping, the first end found only closes the dropped event: nothing is handed on, and
    // skipping stops.
    if (!std::exchange(skipping_, false)) {
      StreamItem item;
      item.type = StreamItem::Type::Event;
      // Each event is decoded once, whole, from start_ through its end-of-event bytes.
      item.chunk = FromAnsi(buffer_.constData() + start_, stop - start_);
      item.userList = UserListScriptOf(kind_, item.chunk);
      items.append(item);
    }
    start_ = eventScan_ = stop;
  }
  // The last end-size-minus-one bytes are searched again next time, so an end split across reads
  // is found.
  eventScan_ = std::max(start_, buffer_.size() - end.size() + 1);
  if (skipping_ || buffer_.size() - start_ > kMaxEvent) {
    // Said once per event, however long it goes on.
    if (!skipping_)
      LogLine(QStringLiteral("sala"), QStringLiteral("evento com mais de 1 MiB sem o fim de evento descartado."));
    // The rest of that event, up to its end script, goes too, as it comes.
    skipping_ = true;
    // Moving start_ forward lets Compact discard the dropped event's bytes as they arrive.
    start_ = eventScan_ = std::max(start_, buffer_.size() - end.size() + 1);
  }
}

void StreamReceiver::Compact() {
  if (start_ <= 0) return;
  // drop never exceeds the buffer, and every cursor shifts by the same amount so that it still
  // points at the same bytes.
  const qsizetype drop = std::min(start_, buffer_.size());
  buffer_.remove(0, drop);
  start_ -= drop;
  eventScan_ = std::max<qsizetype>(0, eventScan_ - drop);
  tokenScan_ = std::max<qsizetype>(0, tokenScan_ - drop);
  refusalScan_ = std::max<qsizetype>(0, refusalScan_ - drop);
  // A pending marker keeps its meaning only when shifted exactly, so it is not clamped.
  if (pendingMarker_ >= 0) pendingMarker_ -= drop;
}

QString ExtractSendToken(ServerKind kind, const QString& text) {
  // A one-shot receiver over the whole text. The token comes back only if that single Feed joined.
  StreamReceiver receiver(kind);
  receiver.Feed(ToAnsi(text));
  return receiver.Joined() ? receiver.SendToken() : QString();
}

}  // namespace zumbio
