#pragma once
// The safe form of HTML that comes from the chat service or from other users
// before it is written into a room's body: it cannot run script, call the
// window.external bridge, load a page or a plug-in, or leave a tag, comment
// or element open that would swallow the program's own markup after it.
//
// SafeHtml reads the fragment the way a browser's tokenizer does and writes
// it again in one canonical form:
//   - text: "<" and ">" that start no kept construct become "&lt;" "&gt;";
//     control characters other than tab, line feed and carriage return go;
//     a lone surrogate becomes U+FFFD; "&" and character references stay;
//   - kept elements (inline formatting, font, span, div, p, a, img, br, lists,
//     headings...) with their kept attributes (no "on..." handler, no id or
//     name), every value double-quoted and escaped;
//   - href, src and background with a javascript:, vbscript:, livescript: or
//     data: address are dropped; their values are written decoded, so what the
//     browser reads is what was checked;
//   - style attributes and style elements holding expression(), behavior,
//     bindings, @import or a script address are dropped;
//   - script, iframe, frame, object, embed, applet, svg, math, template,
//     noscript, textarea, title, xmp, plaintext and their kind are removed
//     with their content; meta, base, link, param, form controls and unknown
//     elements lose their tag and keep their content;
//   - comments stay, without "--" inside, so nothing closes them early;
//   - a tag, attribute or comment that is never closed is text; every kept
//     element is closed before the fragment ends, in order.
// The program's own links (nick, picture, quote, video, MIDI, private room,
// delete, clear) are added after this step and keep their handlers.
#include <QString>
#include <functional>

namespace zumbio {

QString SafeHtml(const QString& html);

// Text without control characters other than tab, line feed and carriage
// return, and with U+FFFD for a lone surrogate: what the service sends is
// cleaned so before it becomes an argument of the program's own links.
QString CleanText(const QString& text);

// Text shown as text: & < > " ' as references.
QString EscapeHtml(const QString& text);

// Every script element of the service (from "<script" up to "</script>",
// letter case ignored) turned into a comment: "<script" becomes `open` and
// "</script>" becomes `close`; "--" inside is broken so that the comment
// cannot end early, and a script never closed is closed at the end.
QString CommentOutScripts(const QString& html, const QString& open, const QString& close);

// Applies `change` to the text runs of SafeHtml output (outside tags,
// comments and style elements), one after the other, until it changes one;
// that run is replaced. Used for the links the program inserts into a
// message, so that they never land inside a tag.
QString ChangeFirstTextRun(const QString& safeHtml, const std::function<QString(const QString&)>& change);

}  // namespace zumbio
