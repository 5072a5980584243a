#pragma once
// The marks the chat service puts around what the program reads out of its
// streams. The room stream, the user list, the table parsers and the spy
// look for the same ones; when the service changes its markup, it changes
// here once.
#include <QString>

namespace zumbio::markers {

// Every event of a stream ends with the page's scrolling script: the UOL
// stream calls it on its parent frame, BOL and classic on the top one. The
// spy cuts any kind's stream at the part they share, and knows a UOL event
// by the script's start.
inline const QString kEventEndUol = QStringLiteral("<script>parent.scl()</script>");
inline const QString kEventEndTop = QStringLiteral("<script>top.scl()</script>");
inline const QString kEventEndAny = QStringLiteral("scl()</script>");
inline const QString kEventEndUolStart = QStringLiteral("<script>parent.scl");

// The user-list script of a participant text:
//   Load_Combo("re", "nick>nick>", 1);StatusList(1, "ignored>ignored>");</script>
// UOL writes it in a script element of its own; BOL and classic open it as
// "<script>Load_Combo("re"," inside an event's table and end it with ");</script>".
inline const QString kUserList = QStringLiteral("Load_Combo");  // the script's name, in any letter case
inline const QString kUserListCall = QStringLiteral("Load_Combo(\"re\"");
inline const QString kUserListNicks = QStringLiteral("Load_Combo(\"re\", \"");       // before the nicks
inline const QString kUserListNicksEnd = QStringLiteral("\", 1);StatusList(1, \"");  // after them
inline const QString kUserListIgnored = QStringLiteral(";StatusList(1, \"");         // before the ignored nicks
inline const QString kUserListEnd = QStringLiteral("\");</script>");                 // after them
inline const QString kUserListStatus = QStringLiteral(");StatusList");               // a whole list has its status part
inline const QString kTableUserList = QStringLiteral("<script>Load_Combo(\"re\",");
inline const QString kTableUserListEnd = QStringLiteral(");</script>");

// UOL: the comment between a message's text and its extra block (picture,
// MIDI, sound).
inline const QString kUolSmile = QStringLiteral("<!-- smile -->");

// A private-room invitation calls this script with its arguments.
inline const QString kInvitationCall = QStringLiteral("generateBPMURLs(");

// BOL writes a message's text with this script call; the text follows it in quotes.
inline const QString kBolMessageWrite = QStringLiteral("document.write(wbr(\"");

}  // namespace zumbio::markers
