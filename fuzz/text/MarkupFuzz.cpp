// Message text comes from the service and from other users: every markup
// operation must take any text (lone surrogates and control characters
// included) without reading outside it.
#include <QString>
#include <cstdint>

#include "text/Avatars.h"
#include "text/Converters.h"
#include "text/Entities.h"
#include "text/FormEncoding.h"
#include "text/Markup.h"
#include "text/MarkupLinks.h"
#include "text/Utilities.h"

using namespace zumbio;

// Each run reads the input as UTF-16 and passes it to every markup routine; the results are thrown
// away, so a run fails only by crashing, by reading outside the text or by never ending.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Odd byte counts lose their last byte: 7 bytes give 3 code units. The units are read in the
  // host's byte order.
  const QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
  (void)ColourCodeToHtml(s);
  (void)FormatCodesToHtml(EncodeFormatCodes(s));
  (void)EncodeOpeningCodes(s);
  (void)EncodeClosingCodes(s);
  (void)EmoticonsToHtml(s);
  (void)PaletteColour(s);
  (void)EmphasiseMidiAnnouncement(s);
  (void)InterleaveUnderscores(s);
  (void)AvatarTag(s);
  (void)StripAvatarCode(s);
  (void)StripLabelAvatarCode(s);
  (void)EncodeWideCharEntities(s, true, false);
  (void)DecodeTwoDigitEntities(s);
  (void)DecodeBasicEntities(s);
  (void)HtmlToPlainText(s);
  (void)RejectTaggedText(s);
  (void)DecodeExternalArgument(EncodeExternalArgument(s));
  (void)DecorateVideoLink(s);
  (void)QuoteLink(s, s, s, s, s);
  (void)ProfileWidgetToLink(s, true, false);
  (void)ProfileWidgetToLink(s, false, true);
  (void)FormEncode(s);
  (void)FormEncodeMessage(s);
  (void)UpsideDownText(FoldAccents(s));
  (void)NetoText(HackerText(s));
  (void)ZorimbaText(MatrixroseText(s));
  (void)SafeFileName(s);
  (void)HtmlToColor(s);
  // Both numeric arguments come from the input length, so one input always gets the same pair: 20
  // bytes give 6 and 0.
  const WrappedText wrapped = WrapSelectionWithCodes(s, size % 7, size % 5, s.left(3), s.left(4));
  (void)wrapped;
  // The loop ends only if each TakeField call shortens field; a call that leaves it unchanged
  // makes the run hang, and the fuzzer reports that as a timeout.
  QString field = s;
  while (!field.isEmpty()) (void)TakeField(field, u'|');
  return 0;
}
