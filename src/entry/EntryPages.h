#pragma once
// The room entry's pages, read and written as pure functions: the key search
// in the entry page, the body of the entry form, the entry answer and the
// room page. The procedure that walks them is RoomEntry.
//
// Every regular expression here is bounded, so a page of several megabytes
// or of binary garbage costs at most a few passes over it.
#include <QString>

#include "base/ServerKind.h"

namespace zumbio {

// What the entry page offers.
struct EntryKeySearch {
  enum class Next {
    End,       // no key: the entry ends without a message
    CodePage,  // a code picture: the security check shows it (key still raw)
    Post,      // a hidden key: the entry form goes out with the key as the code
  };
  Next next = Next::End;
  QString key;                // the code picture's identifier or the hidden key
  bool hasCodeImage = false;  // only meaningful for UOL and classic subscribers
  // End: the host of a code picture the page names on another host than the
  // code host (the picture is never fetched from there), or empty.
  QString foreignPictureHost;
};

// codeHost: the code host of the kind's service ("name" or "name:port").
EntryKeySearch SearchEntryKey(const QString& page, ServerKind kind, bool visitorLogin, const QString& codeHost);

// The entry form.
struct EntryForm {
  ServerKind kind = ServerKind::Uol;
  bool visitorLogin = true;
  bool hasCodeImage = false;
  bool uolPlus = false;     // the "UOL+" box
  QString code;             // the typed code (or the hidden key); sent as it is
  QString entryKey;         // as held by the entry (form-encoded for a code picture)
  QString nick;             // the entry nick, form-encoded here
  int uolColour = 0;        // indexes into the colour tables
  int bolColour = 0;
};

// The ready-made body of the entry post.
QString EntryRequestBody(const EntryForm& form);
// The key as the subscribers' forms send it and keep it: "=" as "%3D".
QString KeyWithEncodedEquals(const QString& key);

// The entry answer.
enum class EntryOutcome {
  Token,            // admitted: the token is there
  SubscriberRetry,  // a subscriber asked for the code picture again: log in anew
  RoomFull,
  NickInvalid,
  NoToken,          // no "ro=" at all (wrong code, failed post)
  Empty,            // "ro=" but no token before ".sub": ends without a message
};
struct EntryAnswer {
  EntryOutcome outcome = EntryOutcome::NoToken;
  QString token;
};
EntryAnswer ParseEntryAnswer(const QString& page, bool visitorLogin);
// "token", "subscriber-retry", "room-full", "nick-invalid", "no-token", "empty".
QString OutcomeName(EntryOutcome outcome);

// The room page.
struct RoomPage {
  bool nickFound = false;  // "var name = '...';" was there; nothing else is read without it
  QString serviceNick;
  QString roomTitle;
  QString streamPort;      // digits, or empty
};
// streamHosts: the stream host names of both services (UOL first).
RoomPage ParseRoomPage(const QString& page, ServerKind kind, const QString& uolStreamHost,
                       const QString& bolStreamHost);
// The same with the configured stream hosts.
RoomPage ParseRoomPage(const QString& page, ServerKind kind);

// The subscriber's profile picture in the login answer:
// "http://" + profile id + avatarDomain + "/avatar.jpg". avatarDomain is the
// configured domain with its leading dot (".avatar.uol.com.br").
struct AvatarAddress {
  QString url;        // empty when the answer has none
  QString profileId;
};
AvatarAddress FindAvatarAddress(const QString& answer, const QString& avatarDomain);

}  // namespace zumbio
