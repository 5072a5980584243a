/*
 * Seats simulated occupants in rooms and, in Lively mode, makes them talk. The constructor gives
 * each room flagged lively a RoomBots with its own random generator, seeded from the service seed
 * and the room's position. It seats up to six profiles there and, in Lively mode only, starts a
 * single-shot timer whose Act call arms it again each time. Act picks a present profile and, by
 * its role and a roll of 0 to 99, floods, spams, leaves or comes back, or says a decorated line,
 * sometimes reserved to or inviting a visitor. Every choice draws from the room's generator, so
 * one seed gives the same sequence.
 */
#include "chat/Bots.h"

namespace zumbio::service {
namespace {

const char* const kChatterNicks[] = {"Ana_SP", "[05]Carlinhos", "Morena_20", "[12]Gatinha", "Rafa", "Surfista",
                                     "[33]Julinha", "Paulão", "Lobo Solitário", "Princesa", "Zé do Rock", "Moreno30"};
const char* const kUolColours[] = {"#000000", "#fe0000", "#3cff00", "#1e00ff", "#00c6ff",
                                   "#fe5b00", "#ae00ff", "#fffc01", "#feba00", "#fe00ba"};
const char* const kBolColours[] = {"#000000", "#FF0000", "#00B038", "#324395", "#E7651A", "#737373", "#993399"};

const char* const kLines[] = {
    "oi gente, tudo bem?", "alguém de SP aí?", "kkkkkkk", "boa noite sala!", "quem quer tc?",
    "tô entediado hj", "alguém aí curte rock?", "que calor hein", "vou pegar um café e já volto",
    "alguém viu o jogo ontem?", "hahaha boa", "nossa, que sala parada", "bjs pra todos", "adoro essa música",
};
const char* const kSpam[] = {
    "Ganhe dinheiro em casa!! acesse www.ganhefacil-agora.com.br",
    "PROMOÇÃO IMPERDÍVEL clique aqui http://promocao-celular.net e ganhe um celular",
    "Emagreça 10kg em uma semana!!! www.emagreca-ja.com",
    "Fotos quentes grátis, visite www.fotos-gratis-aqui.net",
};
const char* const kActions[] = {"fala para", "pergunta para", "responde para", "sorri para", "ri de", "grita com"};
const char* const kSounds[] = {"s14.wav", "s15.wav", "s16.wav", "s18.wav", "s20.wav", "s22.wav", "s24.wav", "vuvu.wav"};
const char* const kSongs[] = {"garota_de_ipanema", "asa_branca", "aquarela", "tempo_perdido", "evidencias"};
const char* const kUolIcons[] = {"sorriso.gif", "piscada.gif", "gargalhada.gif", "ok.gif", "antigos/i20.gif"};
const char* const kClassicIcons[] = {"sorriso.gif", "piscada.gif", "i20.gif", "i38.gif"};
const char* const kBolIcons[] = {"k70.gif", "k71.gif", "k75.gif", "k82.gif"};

// Draws one element uniformly with the room's generator.
template <typename T, size_t N>
const T& Pick(QRandomGenerator& random, const T (&items)[N]) {
  return items[random.bounded(int(N))];
}

}  // namespace

Bots::Bots(Chat& chat, BotMode mode, quint32 seed, QObject* parent) : QObject(parent), chat_(chat), mode_(mode) {
  if (mode_ == BotMode::None) return;
  quint32 n = 0;
  for (LiveRoom* room : chat_.Rooms()) {
    // n counts every room, lively or not, so a room's seed depends on its place in Rooms(): seed 1
    // and the third room give 7922.
    ++n;
    if (!room->definition->lively) continue;
    auto bots = std::make_unique<RoomBots>();
    bots->room = room;
    bots->random.seed(seed * 7919u + n);
    Populate(*bots);
    if (mode_ == BotMode::Lively) {
      RoomBots* raw = bots.get();
      // raw stays valid because each RoomBots lives behind its own unique_ptr; its timer is
      // destroyed with it, so the lambda cannot outlive it.
      connect(&raw->timer, &QTimer::timeout, this, [this, raw] { Act(*raw); });
      raw->timer.setSingleShot(true);
      // The first act comes after 500 to 2499 ms.
      raw->timer.start(500 + int(raw->random.bounded(2000)));
    }
    rooms_.push_back(std::move(bots));
  }
}

Bots::~Bots() = default;

void Bots::Populate(RoomBots& bots) {
  QList<int> order;
  for (int i = 0; i < int(std::size(kChatterNicks)); ++i) order.append(i);
  // A Fisher-Yates shuffle, so the first four indexes give four different chatter nicks.
  for (int i = order.size() - 1; i > 0; --i) order.swapItemsAt(i, int(bots.random.bounded(i + 1)));
  // Colour indexes are drawn over the palette of the room's kind.
  const int colours = bots.room->kind == Kind::Bol ? int(std::size(kBolColours)) : int(std::size(kUolColours));
  QList<Profile> profiles;
  for (int i = 0; i < 4; ++i)
    profiles.append({QString::fromUtf8(kChatterNicks[order[i]]), int(bots.random.bounded(colours)), Profile::Chatter});
  // The flooder has colour index 1 and the spammer index 2; their nick numbers are 0 to 99 and 0
  // to 999.
  profiles.append({QStringLiteral("Flooder_%1").arg(bots.random.bounded(100)), 1, Profile::Flooder});
  profiles.append({QStringLiteral("Promo%1").arg(bots.random.bounded(1000)), 2, Profile::Spammer});
  for (const Profile& p : profiles) {
    // Stops when one more occupant would leave no free seat: with capacity 5, seating goes on up
    // to 4 occupants. Chatters come first, so the flooder and spammer are the first left out, and
    // a profile left out never acts.
    if (bots.room->occupants.size() + 1 >= bots.room->definition->capacity) break;  // leave seats for visitors
    chat_.AddBot(*bots.room, p.nick, ColourOf(*bots.room, p.colour));
    bots.present.append(p);
  }
}

QString Bots::ColourOf(const LiveRoom& room, int index) const {
  // The modulo keeps the index in range: index 8 in a Bol room gives kBolColours[1].
  if (room.kind == Kind::Bol) return QString::fromLatin1(kBolColours[index % std::size(kBolColours)]);
  return QString::fromLatin1(kUolColours[index % std::size(kUolColours)]);
}

Session* Bots::SessionOf(const RoomBots& bots, const Profile& who) const {
  Session* s = chat_.ByNick(*bots.room, who.nick);
  // Only bot sessions count, so a visitor who holds a bot's nick is never spoken for.
  return s && s->bot ? s : nullptr;
}

void Bots::Say(RoomBots& bots, const Profile& who, ChatEvent event) {
  Session* s = SessionOf(bots, who);
  if (!s) return;
  // The sender and colour always come from the session, not from the event passed in.
  event.sender = s->nick;
  event.color = s->color;
  if (event.action.isEmpty()) event.action = QStringLiteral("fala para");
  chat_.Deliver(*bots.room, event, s);
}

void Bots::Act(RoomBots& bots) {
  QRandomGenerator& r = bots.random;
  // Arms the next act after a delay in [low, high).
  auto again = [&bots](int low, int high) { bots.timer.start(low + int(bots.random.bounded(high - low))); };
  // Idle rooms wait without drawing, so that a seed gives the same talk whenever a visitor comes.
  if (chat_.JoinedCount(*bots.room) == 0 && bots.room->spies == 0) return bots.timer.start(2000);
  ChatEvent e;
  e.type = ChatEvent::Type::Message;

  // A flood runs 7 to 10 rounds, one every 200 to 399 ms, spoken by every present flooder.
  if (bots.floodLeft > 0) {  // a flood goes on: the same text, fast
    --bots.floodLeft;
    for (const Profile& p : bots.present)
      if (p.role == Profile::Flooder) {
        e.text = bots.floodText;
        Say(bots, p, e);
      }
    return again(200, 400);
  }
  // present can be empty when the room was too full for any bot at Populate.
  if (bots.present.isEmpty()) return again(1500, 3000);
  const Profile who = bots.present[r.bounded(int(bots.present.size()))];
  const Kind kind = bots.room->kind;
  // One roll serves every role: under 30 starts a flood, under 40 sends spam, and for a chatter it
  // selects the branch below.
  const int roll = int(r.bounded(100));
  if (who.role == Profile::Flooder) {
    if (roll < 30) {
      bots.floodLeft = 7 + int(r.bounded(4));
      bots.floodText = QStringLiteral("FLOOD ") + QString::fromUtf8(Pick(r, kLines)) + QStringLiteral(" !!!");
    }
    return again(300, 800);
  }
  if (who.role == Profile::Spammer) {
    if (roll < 40) {
      e.text = QString::fromUtf8(Pick(r, kSpam));
      Say(bots, who, e);
    }
    return again(1500, 4000);
  }
  // A chatter: mostly plain lines, some with colour, format codes, emoticons and extras.
  e.text = QString::fromUtf8(Pick(r, kLines));
  if (roll < 8) {  // leaves, someone away comes back
    if (Session* s = SessionOf(bots, who)) {
      // The leaver goes to the back of away. When more than one is away, the oldest returns with
      // an explicit Entry event, so after the first departure one chatter stays away at each turn:
      // leaves by A then B bring A back.
      bots.away.append(who);
      bots.present.removeOne(who);
      chat_.Leave(s, true);
    }
    if (bots.away.size() > 1) {
      const Profile back = bots.away.takeFirst();
      Session* s = chat_.AddBot(*bots.room, back.nick, ColourOf(*bots.room, back.colour));
      bots.present.append(back);
      chat_.Deliver(*bots.room, chat_.EventFrom(*s, ChatEvent::Type::Entry), s);
    }
    return again(1500, 3500);
  }
  // Rolls 8-19 add a prefix numbered 2 to 13. Rolls 20-27 and 28-33 wrap the line, the second also
  // adding a two-digit number 00 to 107. Rolls 34-41 add the number alone, 42-49 a sound, 50-55 a
  // MIDI file, 56-60 a video, 61-67 an icon and 68-75 an action. Rolls 76-99 leave the line plain.
  if (roll < 20) e.text = QStringLiteral("&#4;%1 ").arg(2 + r.bounded(12)) + e.text;
  else if (roll < 28) e.text = QStringLiteral("&#1;") + e.text + QStringLiteral("&#10;");
  else if (roll < 34) e.text = QStringLiteral("&#2;") + e.text + QStringLiteral("&#20; [%1]").arg(r.bounded(108), 2, 10, QLatin1Char('0'));
  else if (roll < 42) e.text += QStringLiteral(" [%1]").arg(r.bounded(108), 2, 10, QLatin1Char('0'));
  else if (roll < 50) e.sound = QString::fromLatin1(Pick(r, kSounds));
  else if (roll < 56) {
    const QString song = QString::fromLatin1(Pick(r, kSongs));
    e.midi = chat_.HostsOf().web + QStringLiteral("/midi/") + song + QStringLiteral(".mid");
    e.text = QStringLiteral("ouçam essa: ") + song;
  } else if (roll < 61) {
    // Eleven characters, each from the 36 lowercase letters and digits.
    for (int i = 0; i < 11; ++i) e.video += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[r.bounded(36)]);
    e.text = QStringLiteral("olha esse vídeo %1/watch?v=%2").arg(chat_.HostsOf().video, e.video);
  } else if (roll < 68) {
    e.icon = QString::fromLatin1(kind == Kind::Bol ? Pick(r, kBolIcons) : kind == Kind::Classic ? Pick(r, kClassicIcons) : Pick(r, kUolIcons));
  } else if (roll < 76) {
    e.action = QString::fromLatin1(Pick(r, kActions));
  }
  // Now and then to a visitor: reserved, or an invitation to a private room.
  QList<Session*> visitors;
  // Visitors are sessions that are not bots, have joined and have a listener.
  for (Session* s : bots.room->occupants)
    if (!s->bot && s->joined && s->listener) visitors.append(s);
  // A 12% chance to address a visitor; 30% of those, outside Classic rooms, become an invitation
  // sent instead of the line.
  if (!visitors.isEmpty() && r.bounded(100) < 12) {
    Session* to = visitors[r.bounded(int(visitors.size()))];
    if (r.bounded(100) < 30 && kind != Kind::Classic) {
      ChatEvent invite;
      invite.type = ChatEvent::Type::Invitation;
      Session* from = SessionOf(bots, who);
      // Uses the session's nick when the bot is seated, else the profile's nick.
      invite.invitation = InvitationArguments(chat_.HostsOf(), kind, from ? from->nick : who.nick, r.bounded(100000));
      chat_.Deliver(*bots.room, invite, nullptr, to);
      return again(1500, 3500);
    }
    e.target = to->nick;
    // The line goes to the visitor and is reserved half the time.
    e.reserved = r.bounded(2) == 0;
  }
  // Does nothing if the speaker's bot session is gone, but the timer is still armed.
  Say(bots, who, e);
  again(1200, 3500);
}

}  // namespace zumbio::service
