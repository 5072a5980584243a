/*
 * Holds each service's nick colours, the toolkit's named colours and the small conversions that
 * the entry form and the settings use. ColourCode goes through ClampColourIndex, so every index is
 * clamped before it reaches a table. ColourName and ParseColourName both go through SwapRedBlue,
 * which makes them each other's inverse for 24-bit RGB values. The rest are independent helpers
 * for the nick's avatar prefix, the history lists and the reserved nick.
 */
#include "entry/ConnectorTables.h"

#include <algorithm>
#include <array>

namespace zumbio {
namespace {

// Position in the table is the index stored in the settings; index 0 is what ClampColourIndex
// falls back to.
constexpr std::array<NickColour, 10> kUol = {{
    {"preto", 0x000000, "%23000000"},
    {"vermelho", 0xFF0000, "%23fe0000"},
    {"verde", 0x008000, "%233cff00"},
    {"azul", 0x000080, "%231e00ff"},
    {"azul claro", 0x00C6FF, "%2300c6ff"},
    {"laranja", 0xFF6600, "%23fe5b00"},
    {"roxo", 0x800080, "%23ae00ff"},
    {"amarelo", 0xFFFF00, "%23fffc01"},
    {"amarelo escuro", 0xFEBA25, "%23feba00"},
    {"pink", 0xFE00BA, "%23fe00ba"},
}};

constexpr std::array<NickColour, 7> kBol = {{
    {"preto", 0x000000, "%23000000"},
    {"vermelho", 0xFF0000, "%23FF0000"},
    {"verde", 0x008000, "%2300B038"},
    {"azul", 0x000080, "%23324395"},
    {"laranja", 0xFF6600, "%23E7651A"},
    {"cinza", 0x808080, "%23737373"},
    {"roxo", 0x800080, "%23993399"},
}};

// The toolkit's names of its standard colours (RGB).
struct NamedColour {
  const char* name;
  quint32 rgb;
};
// Both directions search this table front to back. Reading a name ignores letter case.
constexpr std::array<NamedColour, 20> kNamed = {{
    {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000},      {"clOlive", 0x808000},
    {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},       {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},      {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA4A0A0},
}};

// RGB and the toolkit's 00BBGGRR are each other's byte mirror.
quint32 SwapRedBlue(quint32 value) {
  // Example: 0x123456 gives 0x563412; applying it twice gives back the input.
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

}  // namespace

std::span<const NickColour> UolColours() { return kUol; }
std::span<const NickColour> BolColours() { return kBol; }

std::span<const NickColour> ColourTable(ServerKind kind) {
  return kind == ServerKind::Bol ? BolColours() : UolColours();
}

int ClampColourIndex(std::span<const NickColour> table, int index) {
  // Example: index 10 with the 10 UOL colours gives 0, and with index 3 it stays 3.
  return index >= 0 && index < static_cast<int>(table.size()) ? index : 0;
}

QString ColourCode(std::span<const NickColour> table, int index) {
  return QString::fromLatin1(table[static_cast<size_t>(ClampColourIndex(table, index))].code);
}

QString ColourName(quint32 rgb) {
  // The high byte is dropped, so 0xFF123456 and 0x123456 give the same name.
  rgb &= 0xFFFFFF;
  for (const NamedColour& c : kNamed)
    if (c.rgb == rgb) return QString::fromLatin1(c.name);
  // Example: 0x123456 is not named, so it becomes "$00563412": width 8, zero padded, upper case.
  return QStringLiteral("$%1").arg(SwapRedBlue(rgb), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> ParseColourName(const QString& text) {
  const QString t = text.trimmed();
  for (const NamedColour& c : kNamed)
    if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.rgb;
  bool ok = false;
  qlonglong value = 0;
  // Example: "$00563412" reads as 0x563412 and comes back through SwapRedBlue as 0x123456, undoing
  // ColourName.
  if (t.startsWith(u'$')) value = t.mid(1).toLongLong(&ok, 16);
  else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) value = t.mid(2).toLongLong(&ok, 16);
  else value = t.toLongLong(&ok, 10);
  // System colours (negative, or with a high byte) have no fixed RGB here.
  if (!ok || value < 0 || value > 0xFFFFFF) return std::nullopt;
  return SwapRedBlue(static_cast<quint32>(value));
}

QString NickWithAvatar(const QString& nick, int avatar) {
  QString out = nick;
  // Example: "[5]ana" keeps its text, since character 3 is "a", not "]".
  if (out.size() >= 4 && out[0] == u'[' && out[3] == u']') out.remove(0, 4);
  // Avatar 87, -1 or any value outside 0..86 leaves the nick with no prefix.
  if (avatar >= 0 && avatar < kNoAvatarPicture)
    out.prepend(QStringLiteral("[%1]").arg(avatar, 2, 10, QLatin1Char('0')));
  return out;
}

// Example: 0 becomes 1 and 80 becomes 50.
int ClampHistoryCount(int count) { return std::clamp(count, 1, 50); }

QStringList SplitHistory(const QString& stored) {
  // Consecutive separators give no empty items; an empty string gives an empty list.
  return stored.split(kHistorySeparator, Qt::SkipEmptyParts);
}

QString JoinHistory(const QStringList& items) { return items.join(kHistorySeparator); }

bool PushHistory(QStringList& items, const QString& item, int limit, int minLength) {
  // The duplicate check is exact and case-sensitive, and a duplicate is not moved to the top. A
  // limit or minLength below 1 acts as 1.
  if (item.size() < std::max(minLength, 1) || items.contains(item)) return false;
  items.prepend(item);
  while (items.size() > std::max(limit, 1)) items.removeLast();
  return true;
}

QString ReservedNickText() {
  // "Zumbio" written with the ornaments of the program's own messages.
  return QStringLiteral("\u00A4\u00BAZ\u00FCmb\u00EE\u00F8\u00BA\u00A4");
}

QString EntryNickOf(const QString& nickBox) {
  const QString nick = nickBox.trimmed();
  // The signature anywhere in the nick, even with other text around it, turns the whole nick into
  // the anonymous one.
  return nick.contains(ReservedNickText()) ? kAnonymousNick : nick;
}

}  // namespace zumbio
