#pragma once
// The script the microblog window runs in the service's first page when the
// user's login is stored: it collects the elements of the page's body whose
// class is "submit button selected" (letter case ignored, the locale's rules;
// document order), fills the form fields "session[username_or_email]" and
// "session[password]", and clicks the first element collected.
//
// The script answers {"found": N} (the elements collected), or {"error": E}
// without filling anything when the document is not an HTML document
// ("Invalid HTML document") or has no body ("Can't find <body> element").
#include <QString>
#include <QVariant>

namespace zumbio {

QString MicroblogLoginScript(const QString& user, const QString& password);

struct MicroblogScriptAnswer {
  int found = 0;
  QString error;  // empty when the script ran through
};
// The script's answer as the view hands it over; an answer that is not one
// of the script's is read as the error "sem resposta da página".
MicroblogScriptAnswer ReadMicroblogScriptAnswer(const QVariant& answer);

}  // namespace zumbio
