#pragma once
// Small shared routines: digit tests and zero-filled numbers, field cutting,
// colour texts, the elapsed-time text, file-name cleaning and the decoder of
// the texts the program keeps scrambled. (The operating-system name of the
// user-agent text is OperatingSystemName in net/UserAgent.h.)
#include <QString>
#include <QtGlobal>

namespace zumbio {

// Non-empty and only the characters "0" to "9".
bool IsAllDigits(QStringView text);

// The decimal text of n with "0" in front up to width characters (5 and 2
// give "05"; 107 and 2 give "107"). A minus sign stays in front of the zeros.
QString ZeroPadNumber(qint64 n, int width);

// The part of text before the first delimiter; text keeps what follows the
// delimiter. Without a delimiter the whole text is the field and text becomes
// empty.
QString TakeField(QString& text, QChar delimiter);

// Colours are plain 0xBBGGRR numbers (red in the lowest byte), as the
// settings store them.
// "#rrggbb", lower-case hexadecimal; bits above the 24 colour bits are ignored.
QString ColorToHtml(int colour);
// "#RRGGBB" or "RRGGBB" (more text after the six digits is ignored) to
// 0xBBGGRR. Text that does not hold six hexadecimal digits there gives
// `fallback`: the preferences dialog passes whatever the user typed.
int HtmlToColor(const QString& text, int fallback = 0x000000);

// The elapsed-time text of the away mode: "N/A" for 0 seconds, otherwise
// hours, minutes and seconds of at least two digits joined by ":"
// ("00:00:59", "01:01:01", "100:00:00").
class TCronometro {
 public:
  void Set(qint32 seconds) { seconds_ = seconds; }
  qint32 Seconds() const { return seconds_; }
  QString Text() const;

 private:
  qint32 seconds_ = 0;
};

// Each of ' * + , / : ; < = > ? [ \ ] becomes "_"; other characters stay.
// A NUL becomes "_" too, and a name made only of dots ("." or "..") has
// them replaced, so the name always stays inside its folder.
QString SafeFileName(const QString& text);

// A caption for a menu item, tab or button in which every "&" shows as
// itself: a single "&" would be taken for a shortcut mark.
QString EscapeMnemonics(const QString& caption);

// A song's tag or title as the now-playing relay and the rooms take it:
// empty when it advertises something ("www", ".net", ".com", ".org",
// "acesse", case as written).
QString TagForRelay(const QString& tag);

bool IsOddNumber(qint64 n);

qint64 MinutesToMilliseconds(qint64 minutes);

// The plain text of a text stored scrambled under key K: each UTF-16 code
// unit c becomes (K - c - 1) mod 65536. Scrambling is the same operation, so
// DecodeScrambled(DecodeScrambled(t, K), K) == t.
QString DecodeScrambled(const QString& stored, quint16 key);

}  // namespace zumbio
