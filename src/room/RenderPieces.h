#pragma once
// The pieces an entry of a room's body is assembled from: the program's own
// links (nick, private room, MIDI) with their window.external calls, the
// picture rule, the service's video object and sound, and scrambled
// messages. RenderEntry.cpp puts them together per service kind.
#include <QString>

namespace zumbio {

class TXMLConfig;

// A picture of the program folder, as the body names it.
QString ProgramPicture(const QString& name);

// The sender's or recipient's label as a link that selects the nick, and the
// picture link beside it that opens the nick's menu; one blank after it.
QString NickLinks(const QString& label, const QString& nick, const QString& pictureNick);

// The user's own reserved message to one person: "reservadamente" as a link
// that invites the recipient to a private video room.
QString ReservedLink(const QString& recipient);

// The MIDI link of a message and its picture. The hint tells what a click
// does: open the player, add the song, or that the song was added.
QString MidiLink(const QString& midi, const QString& sender, const QString& recipient, bool playerExists,
                 bool midiAllowed);

// Bracketed picture addresses "[http://....png]" (also .gif, .jpg) of a
// message: pictures when allowed, else the "Imagem:" hint with the address.
QString ApplyPictureRule(const QString& text, bool picturesAllowed);

// The "Imagem:" hint for a picture address that is not shown (the address
// in its safe form).
QString PictureHint(const QString& address);

// The service's embedded video object, written again from its address when
// that is a plain http(s) address; empty otherwise.
QString SafeVideoObject(const QString& video);

// The service's sound reference ("S07.wav", ".../sons/S07.wav") as the name
// of the program's own sound ("S07"); empty when it names none.
QString ServiceSoundName(const QString& sound);

// A message holding "ZmbCrypt(...)": the scrambled text between "ZmbCrypt("
// and the next ")" decoded with the room's key, in the blue form the body
// shows; the message unchanged otherwise.
QString DecodeScrambledMessage(const QString& message, const QString& key);

// The key of scrambled messages: "Chave_Crypt" of "Sala" when it holds only
// digits, else our built-in digits.
QString ScrambledMessageKey(const TXMLConfig& cfg);

}  // namespace zumbio
