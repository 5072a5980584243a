#pragma once
// The links the renderer adds to a message line, and the protection of the
// text argument they pass back to the room window through window.external:
// onclick="window.external.Name('" + EncodeExternalArgument(text) + "')".
#include <QString>

namespace zumbio {

// Text safe inside a single-quoted script string: backslash, carriage return,
// line feed and apostrophe escaped, and every "script" (any letter case)
// broken into "s' + 'cript" (first letter as written), so the word never
// stands whole inside generated script.
QString JsStringEscape(const QString& text);

// The argument of a window.external call: the double quote carried as U+0005
// and the ampersand as U+0006, then JsStringEscape. The room window's
// dispatcher applies DecodeExternalArgument to what it receives.
QString EncodeExternalArgument(const QString& text);
QString DecodeExternalArgument(const QString& text);

// The message with two icons before its first video-site link: one opens the
// link in the browser, the other the link's "/v/" form in the program's video
// player (window.external.TubeClick). Without a link the message is unchanged.
QString DecorateVideoLink(const QString& message);

// The comment icon of a message line; clicking it quotes the line
// (window.external.QuoteClick). Without a message the colon is left out.
QString QuoteLink(const QString& time, const QString& sender, const QString& action, const QString& recipient,
                  const QString& message);

// The service's profile widget next to a sender.
//  inPlace false (room renderer): oldStyle false gives the widget script as
//    the page carries it, oldStyle true a static profile link; empty when
//    there is none.
//  inPlace true (spy pages): the page with the widget block replaced by the
//    static profile link (by nothing when the block names no profile).
QString ProfileWidgetToLink(const QString& html, bool oldStyle, bool inPlace);

}  // namespace zumbio
