#include "room/RenderEntry.h"

#include <initializer_list>

#include "base/HostRoles.h"
#include "body/SafeHtml.h"
#include "room/RenderPieces.h"
#include "room/RoomSettings.h"
#include "text/Avatars.h"
#include "text/Entities.h"
#include "text/Markup.h"
#include "text/MarkupLinks.h"
#include "text/TextSearch.h"

namespace zumbio {
namespace {

const QString kTodos = QStringLiteral("Todos");

// The pieces of an entry in one buffer, allocated once.
QString Joined(std::initializer_list<QStringView> pieces) {
  qsizetype size = 0;
  for (QStringView piece : pieces) size += piece.size();
  QString out;
  out.reserve(size);
  for (QStringView piece : pieces) out += piece;
  return out;
}

// Character references a nick may carry that would show as a blank, a star
// or a change of writing direction: shown as text instead.
QString ReferencesAsText(QString label, bool withRightToLeftEmbedding) {
  label.replace(QStringLiteral("&#32"), QStringLiteral("&amp;32"))
      .replace(QStringLiteral("&#9733"), QStringLiteral("&amp;9733"))
      .replace(QStringLiteral("&#8238"), QStringLiteral("&amp;8238"));
  if (withRightToLeftEmbedding) label.replace(QStringLiteral("&#8235"), QStringLiteral("&amp;8235"));
  return label;
}

QString RightToLeftAsText(QString text) {
  return text.replace(QStringLiteral("&#8235"), QStringLiteral("&amp;8235"));
}

// The user's own reserved message to one person (not to everybody, not to
// the user): the mark becomes the private-room invitation link.
bool ReservedToOne(const RoomEvent& e, const RenderOptions& o) {
  return e.FromMe && e.Target != o.serviceNick && e.Target != kTodos;
}

QString RecipientPictureNick(const QString& recipient) {
  return QString(recipient).replace(QStringLiteral("&#8238"), QStringLiteral("&amp;8238"));
}

// The first video-site link of the message (in its text, never inside a tag)
// gets the two video icons.
QString DecorateVideoLinks(const QString& safeMessage) {
  if (IndexOf(safeMessage, u"://") < 0) return safeMessage;  // no link in any of its runs
  return ChangeFirstTextRun(safeMessage, [](const QString& run) { return DecorateVideoLink(run); });
}

QString ServiceSoundPicture() {
  return QStringLiteral("<img src=\"") + ProgramPicture(QStringLiteral("som-mensagem.gif")) + QStringLiteral("\">");
}

// The MIDI name in brackets after the quoted text, when it is plain text.
QString QuoteWithMidi(const QString& quoteText, const QString& midi) {
  const QString name = midi.isEmpty() ? QString() : RejectTaggedText(midi);
  return name.isEmpty() ? quoteText : quoteText + QStringLiteral(" [") + name + u']';
}

// The picture of a UOL message's extra block: the service's own picture
// host gives its icon; any other picture is shown when pictures are allowed,
// else hinted.
QString ExtraBlockPicture(const QString& extra, bool picturesAllowed, QString& address) {
  static const QString kImg = QStringLiteral("<img src=\"");
  const QString pictureHost = QStringLiteral("http://") + Host(HostRole::UolPicture);
  if (extra.contains(kImg) && !extra.contains(pictureHost)) {
    address = TextBetween(extra, kImg, QStringLiteral("\" />"));
    return picturesAllowed ? SafeHtml(kImg + address + QStringLiteral("\" />")) : PictureHint(address);
  }
  if (extra.contains(pictureHost)) {
    const QString inner = TextBetween(extra, QStringLiteral("<img src=\"http://"), QStringLiteral(".gif\" align=\"absMiddle\">"));
    address = QStringLiteral("http://") + inner + QStringLiteral(".gif");
    return SafeHtml(kImg + address + QStringLiteral("\" align=\"absMiddle\">"));
  }
  return {};
}

RenderedEntry RenderUol(const RoomEvent& e, const RenderOptions& o) {
  RenderedEntry r;
  // The sender: the nick without its avatar code next to the avatar, or the
  // service's coloured nick, or the plain nick when avatars are off.
  QString label;
  if (o.showAvatars) {
    r.avatar = AvatarTag(e.Sender);
    label = r.avatar.isEmpty() ? e.SenderBlock : DecodeAmpQuot(StripAvatarCode(e.Sender));
  } else {
    label = DecodeAmpQuot(e.Sender);
  }
  label = SafeHtml(QStringLiteral("<b>") + ReferencesAsText(label, true) + QStringLiteral("</b>"));

  const QString recipient = DecodeAmpQuot(e.Target);
  QString action = SafeHtml(e.Action);
  QString quoteAction = e.Action;
  if (!e.ReservedMark.isEmpty()) {
    const QString mark = ReservedToOne(e, o) ? ReservedLink(recipient)
                                             : QStringLiteral(" (") + SafeHtml(e.ReservedMark) + QStringLiteral(") ");
    quoteAction = QStringLiteral("(reservadamente) ") + e.Action;
    if (!e.Action.trimmed().isEmpty()) action = mark + action;
  }

  QString recipientAvatar;
  QString recipientLinks;
  if (!e.Target.isEmpty()) {
    QString target = e.Target;
    recipientAvatar = AvatarTag(target);
    if (!recipientAvatar.isEmpty()) target = StripAvatarCode(target);
    const QString recipientLabel = RightToLeftAsText(
        DecodeAmpQuot(QStringLiteral("<b>") + ReferencesAsText(target, false) + QStringLiteral("</b>: ")));
    recipientLinks = NickLinks(SafeHtml(recipientLabel), recipient, RecipientPictureNick(recipient));
  }

  QString video = SafeVideoObject(e.Video);
  if (!video.isEmpty()) video.prepend(QStringLiteral("<br />\r"));

  QString quoteText = HtmlToPlainText(e.Text).trimmed();
  QString message = EmphasiseMidiAnnouncement(e.Text);
  if (o.showColours && QStringView(message).mid(3, 4) == u"&#4;") message = ColourCodeToHtml(u' ' + message);
  if (o.showProfile) r.profile = ProfileWidgetToLink(e.Chunk, o.oldProfile, false);
  message.remove(QStringLiteral("<script")).remove(QStringLiteral("</script>"));
  if (o.picturesAllowed) message = ApplyPictureRule(message, true);
  if (o.showEmoticons) message = EmoticonsToHtml(message);
  if (e.Action.contains(QStringLiteral("grita"), Qt::CaseInsensitive))
    message = QStringLiteral("<font size=\"+2\">") + message + QStringLiteral("</font>");
  if (message.trimmed().contains(QStringLiteral("ZmbCrypt("))) message = DecodeScrambledMessage(message, o.scrambleKey);
  // Format codes before the safe form, so that an unpaired code can leave
  // no element open after the message.
  if (o.showFormats) message = FormatCodesToHtml(message);
  message = SafeHtml(message);

  const QString picture = ExtraBlockPicture(e.ExtraBlock, o.picturesAllowed, r.picture);
  quoteText = QuoteWithMidi(quoteText, e.Midi);
  if (!e.Sound.isEmpty()) {
    r.serviceSound = ServiceSoundName(e.Sound);
    message += ServiceSoundPicture();
  }
  message = DecorateVideoLinks(message);
  if (!e.Midi.isEmpty()) {
    message += MidiLink(e.Midi, e.Sender, recipient, o.playerExists, o.midiAllowed);
    r.midi = e.Midi.trimmed();
  }
  r.receivedSound = !e.NotPersonal && !e.FromMe && e.Sound.isEmpty();

  r.html = Joined({QuoteLink(e.Time, e.Sender, quoteAction, recipient, quoteText), u"<small>", SafeHtml(e.Time),
                   u"</small> ", r.profile, r.avatar, NickLinks(label, e.Sender, e.Sender), u"<i>", action, u"</i> ",
                   recipientAvatar, recipientLinks, QStringView(message).trimmed(), u" ", picture, video});
  return r;
}

// BOL and the classic chat: the message sits in a table cell of the
// service's page, with its scripts, icons, sound and MIDI player.
RenderedEntry RenderTable(const RoomEvent& e, const RenderOptions& o) {
  const bool bol = e.server == ServerKind::Bol;
  RenderedEntry r;
  QString label = QStringLiteral("<b><font color=\"") + e.SenderColor + QStringLiteral("\">") +
                  QString(DecodeAmpQuot(e.Sender)).replace(QStringLiteral("&#8238"), QStringLiteral("&amp;8238")) +
                  QStringLiteral("</font></b>");
  if (bol) label = RightToLeftAsText(label);
  if (o.showAvatars) {
    r.avatar = AvatarTag(e.Sender);
    if (!r.avatar.isEmpty()) label = StripLabelAvatarCode(label);
  }
  label = SafeHtml(label);

  const QString recipient = DecodeAmpQuot(e.Target);
  QString mark;
  if (bol && e.ReservedMark.contains(QStringLiteral("reservadamente"))) {
    mark = ReservedToOne(e, o) ? ReservedLink(recipient) + u' '
                               : QStringLiteral("<em>(") + SafeHtml(e.ReservedMark) + QStringLiteral(")</em> ");
  } else if (!bol && e.ReservedMark == u"reservadamente") {
    mark = QStringLiteral("<em>(reservadamente)</em> ");
  }
  const QString quoteAction = mark.isEmpty() ? e.Action : QStringLiteral("(reservadamente) ") + e.Action;
  const QString action = mark + QStringLiteral("<i>") + SafeHtml(e.Action) + QStringLiteral("</i> ");

  QString recipientLinks;
  if (!e.Target.isEmpty()) {
    QString recipientLabel =
        DecodeAmpQuot(QStringLiteral("<b>") + DecodeTwoDigitEntities(e.Target) + QStringLiteral("</b>:"));
    if (bol) recipientLabel = RightToLeftAsText(recipientLabel);
    recipientLinks = NickLinks(SafeHtml(recipientLabel), recipient, RecipientPictureNick(recipient));
  }

  // The service's scripts of the cell (sound, MIDI player, others) become
  // comments; its icons get their class.
  const QString iconHost = Host(bol ? HostRole::BolIcon : HostRole::UolIcon);
  const auto serviceParts = [&](const QString& html) {
    QString out = bol ? CommentOutScripts(html, QStringLiteral("<!-- "), QStringLiteral(" -->"))
                      : CommentOutScripts(html, QStringLiteral("<!-- script"), QStringLiteral("</script -->"));
    const QString icon = QStringLiteral("<img src=\"http://") + iconHost + QStringLiteral("/icons/");
    if (IndexOf(out, icon) < 0) return out;
    return out.replace(icon, QStringLiteral("<img class=\"bol\" src=\"http://") + iconHost + QStringLiteral("/icons/"));
  };

  QString message = bol || e.MessageCell.isEmpty() ? e.Text : e.MessageCell;
  QString quoteText = QuoteWithMidi(HtmlToPlainText(message).trimmed(), e.Midi);
  message = EmphasiseMidiAnnouncement(message);
  if (o.showColours && message.trimmed().startsWith(QStringLiteral("&#4;")))
    message = ColourCodeToHtml(QStringLiteral("     ") + message.trimmed());
  message = ApplyPictureRule(serviceParts(message), o.picturesAllowed);
  if (o.showEmoticons) message = EmoticonsToHtml(message);
  if (o.showFormats) message = FormatCodesToHtml(message);
  message = SafeHtml(message);
  if (e.Video.isEmpty()) message = DecorateVideoLinks(message);

  // The rest of the cell: the service's icons, commented scripts, the
  // video, the sound picture and the MIDI link.
  QString rest = bol ? SafeHtml(serviceParts(e.ExtraBlock)) : QString();
  if (!e.Sound.isEmpty()) {
    r.serviceSound = ServiceSoundName(e.Sound);
    rest += ServiceSoundPicture();
  }
  rest += SafeVideoObject(e.Video);
  if (!e.Midi.isEmpty()) {
    rest += MidiLink(e.Midi, e.Sender, recipient, o.playerExists, o.midiAllowed);
    r.midi = e.Midi.trimmed();
  }
  r.receivedSound = !e.NotPersonal && !e.FromMe && e.Sound.isEmpty();
  if (bol && o.showProfile) r.profile = ProfileWidgetToLink(e.Chunk, o.oldProfile, false);

  r.html = Joined({QuoteLink(u'(' + e.Time + u')', e.Sender, quoteAction, recipient, quoteText), u"<small>(",
                   SafeHtml(e.Time), u")</small> ", r.profile, r.avatar, NickLinks(label, e.Sender, e.Sender), action,
                   recipientLinks, message, QStringView(rest).trimmed()});
  return r;
}

}  // namespace

RenderOptions RenderOptionsOf(const RoomSettings& settings, const QString& serviceNick, const QString& scrambleKey) {
  RenderOptions o;
  o.serviceNick = serviceNick;
  o.showAvatars = settings.showAvatars;
  o.showEmoticons = settings.showEmoticons;
  o.showProfile = settings.showProfile;
  o.oldProfile = settings.oldProfile;
  o.showColours = settings.showColours;
  o.showFormats = settings.showFormats;
  o.midiAllowed = settings.allowMidi;
  o.picturesAllowed = settings.allowImages;
  o.scrambleKey = scrambleKey;
  return o;
}

RenderedEntry RenderEntry(const RoomEvent& event, const RenderOptions& options) {
  RoomEvent e = event;
  for (QString* field : {&e.Time, &e.SenderBlock, &e.SenderColor, &e.Sender, &e.ReservedMark, &e.Action, &e.Target,
                         &e.Text, &e.ExtraBlock, &e.MessageCell, &e.Video, &e.Midi, &e.Sound, &e.Chunk})
    *field = CleanText(*field);
  return e.server == ServerKind::Uol ? RenderUol(e, options) : RenderTable(e, options);
}

QString EntryClass(bool notPersonal, bool isEntryOrExit, bool fromMe) {
  if (notPersonal) return isEntryOrExit ? QStringLiteral("aviso") : QStringLiteral("generica");
  return fromMe ? QStringLiteral("pessoal") : QStringLiteral("recebida");
}

QString AppendEntryHtml(const QString& entry, bool notPersonal, bool isEntryOrExit, bool fromMe) {
  return Joined({u"<div class=\"", EntryClass(notPersonal, isEntryOrExit, fromMe),
                 u"\"><a style=\"cursor: Hand\" onclick=\"deleteline(this)\"><img src=\"",
                 ProgramPicture(QStringLiteral("delete.png")), u"\" width=\"16\" height=\"16\"/></a>&nbsp;&nbsp;", entry,
                 u"</div>\r\n"});
}

}  // namespace zumbio
