#pragma once
// The connector's fixed tables and small rules: the nick colours of each
// service with the codes the entry form sends, the nick's avatar prefix, the
// nick and phrase histories, the colour names of the settings file and the
// reserved signature nick.
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "base/ServerKind.h"

namespace zumbio {

struct NickColour {
  const char* caption;  // menu caption
  quint32 display;      // RGB of the button picture and the nick box
  const char* code;     // sent in the entry form, already percent-encoded ("%23" is "#")
};

// UOL (10 colours, lower-case codes) and BOL (7 colours, upper-case codes).
std::span<const NickColour> UolColours();
std::span<const NickColour> BolColours();
// The table a service uses: BOL for BOL, UOL for UOL and the classic chat.
std::span<const NickColour> ColourTable(ServerKind kind);
// An index read from the settings: outside the table it is 0 ("preto").
int ClampColourIndex(std::span<const NickColour> table, int index);
// The entry form's code of an index (clamped as above).
QString ColourCode(std::span<const NickColour> table, int index);

// The nick box's colour as the settings file writes it: the toolkit's name
// of a standard colour ("clBlack", "clRed", ...) or "$" and eight upper-case
// hexadecimal digits 00BBGGRR.
QString ColourName(quint32 rgb);
// Reads both forms back (and plain decimal numbers); nullopt for anything else.
std::optional<quint32> ParseColourName(const QString& text);

// Avatars: pictures 0 to 86; picture 87 stands for "no avatar".
inline constexpr int kAvatarPictures = 88;
inline constexpr int kNoAvatarPicture = 87;
// The avatar a menu item applies: -1 for picture 87, else its number.
inline int AvatarOfPicture(int picture) { return picture == kNoAvatarPicture ? -1 : picture; }
// The nick with its prefix replaced: a leading "[" whose fourth character is
// "]" goes; for avatar 0..86 "[NN]" goes in front ("[12]ana" with 5 gives
// "[05]ana", with -1 "ana").
QString NickWithAvatar(const QString& nick, int avatar);

// History lists (nicks, entry phrases).
inline constexpr QChar kHistorySeparator = QChar(127);  // DEL
// The settings' count clamped to 1..50.
int ClampHistoryCount(int count);
QStringList SplitHistory(const QString& stored);  // empty items dropped
QString JoinHistory(const QStringList& items);    // no trailing separator
// An item of at least minLength characters that the list does not hold yet
// goes to the top, and the list is cut to limit items. True when it changed.
bool PushHistory(QStringList& items, const QString& item, int limit, int minLength);
// The nick history takes nicks of 3 characters or more (avatar prefix stripped).
inline constexpr int kMinHistoryNick = 3;

// The nick counter turns red from this many characters on.
inline constexpr int kNickWarnLength = 19;
inline constexpr int kNickMaxLength = 30;
inline constexpr int kPhraseMaxLength = 200;

// The program's own signature nick: nobody may enter with it.
QString ReservedNickText();
inline const QString kAnonymousNick = QStringLiteral("Anônimo");
// The nick an entry sends: the box's text trimmed, "Anônimo" when it holds
// the signature.
QString EntryNickOf(const QString& nickBox);

}  // namespace zumbio
