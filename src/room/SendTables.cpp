/*
 * Holds the composer's fixed lists as function-local statics built on first use, and maps picker
 * indexes to the codes sent in "so=" and "ei=". The icon table depends on the server kind, and the
 * classic table is derived from the UOL one. An index outside a table yields "NULL", and the
 * no-icon tag is chosen to fall just past each table's end.
 */
#include "room/SendTables.h"

namespace zumbio {
namespace {

// The code sent for no sound and for no icon.
const QString kNull = QStringLiteral("NULL");

// UOL icons: 17 current ones, then 17 of the old set (classic names them
// without the folder).
const QStringList& UolIcons() {
  // There are 34 entries, indexes 0 to 33, so the no-icon tag 34 falls just outside and IconCode
  // returns "NULL".
  static const QStringList icons{
      "assustado.gif", "bocejo.gif", "careta.gif", "dentuco.gif", "desejo.gif", "eca.gif",
      "gargalhada.gif", "indeciso.gif", "louco.gif", "na-praia.gif", "ohh.gif", "ok.gif",
      "piscada.gif", "raiva.gif", "smac.gif", "sorriso.gif", "zangado.gif",
      "antigos/i38.gif", "antigos/i27.gif", "antigos/i23.gif", "antigos/i30.gif", "antigos/i18.gif",
      "antigos/i31.gif", "antigos/i32.gif", "antigos/i33.gif", "antigos/i34.gif", "antigos/i28.gif",
      "antigos/i35.gif", "antigos/i20.gif", "antigos/i36.gif", "antigos/i37.gif", "antigos/i19.gif",
      "antigos/i21.gif", "antigos/i26.gif"};
  return icons;
}

const QStringList& ClassicIcons() {
  // The copy is built once. Removing the folder turns "antigos/i38.gif" into "i38.gif" and leaves
  // the current names as they are, so the size and order, and therefore the indexes, match the UOL
  // table.
  static const QStringList icons = [] {
    QStringList list = UolIcons();
    for (QString& icon : list) icon.remove(QStringLiteral("antigos/"));
    return list;
  }();
  return icons;
}

const QStringList& BolIcons() {
  // There are 23 entries, indexes 0 to 22, which is why the BOL no-icon tag is 23.
  static const QStringList icons{"k70.gif", "k71.gif", "k72.gif", "k73.gif", "k74.gif", "k75.gif",
                                 "k76.gif", "k77.gif", "k78.gif", "k91.gif", "k92.gif", "k79.gif",
                                 "k95.gif", "k80.gif", "k81.gif", "k82.gif", "k83.gif", "k84.gif",
                                 "k85.gif", "k86.gif", "k87.gif", "k88.gif", "k89.gif"};
  return icons;
}

}  // namespace

const QStringList& ActionList() {
  // The first entry is the default action for announcements and automatic replies. The text is
  // sent unencoded, with its blanks later turned into "+".
  static const QStringList actions{
      QStringLiteral("fala para"),      QStringLiteral("pergunta para"),     QStringLiteral("responde para"),
      QStringLiteral("concorda com"),   QStringLiteral("discorda de"),       QStringLiteral("desculpa-se com"),
      QStringLiteral("surpreende-se com"), QStringLiteral("murmura para"),   QStringLiteral("sorri para"),
      QStringLiteral("suspira por"),    QStringLiteral("flerta com"),        QStringLiteral("entusiasma-se com"),
      QStringLiteral("ri de"),          QStringLiteral("d\u00e1 um fora em"), QStringLiteral("briga com"),
      QStringLiteral("grita com"),      QStringLiteral("xinga")};
  return actions;
}

const QList<SoundChoice>& SoundList() {
  static const QList<SoundChoice> sounds{
      {QStringLiteral("Sem som"), kNull},
      {QStringLiteral("Ahn???"), QStringLiteral("s14.wav")},
      {QStringLiteral("Bang!"), QStringLiteral("s15.wav")},
      {QStringLiteral("Banjo"), QStringLiteral("s16.wav")},
      {QStringLiteral("Dinossauro"), QStringLiteral("s17.wav")},
      {QStringLiteral("Fiu-fiu"), QStringLiteral("s18.wav")},
      {QStringLiteral("Ocupado"), QStringLiteral("s19.wav")},
      {QStringLiteral("Oinc"), QStringLiteral("s20.wav")},
      {QStringLiteral("Pigarro"), QStringLiteral("s21.wav")},
      {QStringLiteral("Smack!"), QStringLiteral("s22.wav")},
      {QStringLiteral("Susto"), QStringLiteral("s23.wav")},
      {QStringLiteral("Telefone"), QStringLiteral("s24.wav")},
      {QStringLiteral("T\u00f4l\u00f4ca"), QStringLiteral("s25.wav")},
      {QStringLiteral("Tosse"), QStringLiteral("s26.wav")},
      {QStringLiteral("Vuvuzela"), QStringLiteral("vuvu.wav")},
      {QStringLiteral("Como \u00e9?"), QStringLiteral("s07.wav")},
      {QStringLiteral("N\u00e3o entendi"), QStringLiteral("s08.wav")},
  };
  return sounds;
}

// Index 0 is excluded explicitly, although its code is also "NULL". Negative indexes also give
// "NULL". For example, index 14 gives "vuvu.wav".
QString SoundCode(int index) { return index > 0 && index < SoundList().size() ? SoundList()[index].code : kNull; }

// These values equal the table sizes, one past the last valid index.
int NoIconIndex(ServerKind kind) { return kind == ServerKind::Bol ? 23 : 34; }

QString IconCode(ServerKind kind, int index) {
  // Any kind other than BOL or classic uses the UOL table.
  const QStringList& icons = kind == ServerKind::Bol ? BolIcons() : kind == ServerKind::Classic ? ClassicIcons() : UolIcons();
  return index >= 0 && index < icons.size() ? icons[index] : kNull;
}

}  // namespace zumbio
