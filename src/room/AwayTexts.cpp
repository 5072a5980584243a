/*
 * Holds the away announcements and the 18 away answers as compile-time constants made by
 * StoreScrambled with one key, and turns them back into QStrings through Decoded() on request.
 * AwayAnswers builds its list once, on first call, and keeps it for the rest of the program's
 * life. The list's order is the answer index that AwayMode uses, 0 to 17.
 */
#include "room/AwayTexts.h"

#include "room/StoredText.h"

namespace zumbio {
namespace {

constexpr quint16 kKey = 0x3A5C;

// The announcements of going away and coming back, read through AwayOnAnnouncement and
// BackAnnouncement.
constexpr auto kOn = StoreScrambled<kKey>(u"[Zumbio] Entrei no modo ausente.");
constexpr auto kBack = StoreScrambled<kKey>(u"[Zumbio] Voltei do modo ausente.");

// Each answer from k00 to k17 keeps its number as its place in AwayAnswers, so reordering them
// changes which answer a stored index picks.
constexpr auto k00 = StoreScrambled<kKey>(u"Fui almo\u00e7ar, j\u00e1 volto.");
constexpr auto k01 = StoreScrambled<kKey>(u"Estou ocupado agora, respondo depois.");
constexpr auto k02 = StoreScrambled<kKey>(u"Sa\u00ed um pouquinho, volto logo.");
constexpr auto k03 = StoreScrambled<kKey>(u"Fui tomar um caf\u00e9.");
constexpr auto k04 = StoreScrambled<kKey>(u"Estou em reuni\u00e3o.");
constexpr auto k05 = StoreScrambled<kKey>(u"Fui dormir, at\u00e9 amanh\u00e3!");
constexpr auto k06 = StoreScrambled<kKey>(u"Estou no telefone.");
constexpr auto k07 = StoreScrambled<kKey>(u"Volto em cinco minutos.");
constexpr auto k08 = StoreScrambled<kKey>(u"Estou trabalhando, falo com voc\u00ea mais tarde.");
constexpr auto k09 = StoreScrambled<kKey>(u"Sa\u00ed para jantar.");
constexpr auto k10 = StoreScrambled<kKey>(u"Fui buscar algo na cozinha.");
constexpr auto k11 = StoreScrambled<kKey>(u"Estou jogando, j\u00e1 te respondo.");
constexpr auto k12 = StoreScrambled<kKey>(u"Estou vendo um filme.");
constexpr auto k13 = StoreScrambled<kKey>(u"Fui passear com o cachorro.");
constexpr auto k14 = StoreScrambled<kKey>(u"Estou estudando agora.");
constexpr auto k15 = StoreScrambled<kKey>(u"Fui ao mercado e j\u00e1 volto.");
constexpr auto k16 = StoreScrambled<kKey>(u"N\u00e3o estou no computador agora.");
constexpr auto k17 = StoreScrambled<kKey>(u"Ausente. Deixe seu recado!");

}  // namespace

const QStringList& AwayAnswers() {
  // The static list is decoded once, on first call; later calls return the same list.
  static const QStringList answers{k00.Decoded(), k01.Decoded(), k02.Decoded(), k03.Decoded(), k04.Decoded(),
                                   k05.Decoded(), k06.Decoded(), k07.Decoded(), k08.Decoded(), k09.Decoded(),
                                   k10.Decoded(), k11.Decoded(), k12.Decoded(), k13.Decoded(), k14.Decoded(),
                                   k15.Decoded(), k16.Decoded(), k17.Decoded()};
  return answers;
}

QString AwayOnAnnouncement() { return kOn.Decoded(); }
QString BackAnnouncement() { return kBack.Decoded(); }

}  // namespace zumbio
