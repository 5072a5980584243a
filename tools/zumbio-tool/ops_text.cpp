// Batch operations of the text and markup toolkit, under the program's names.
// Texts in and out are JSON strings; the corrector uses the built-in table.
#include "BatchOps.h"
#include "text/Avatars.h"
#include "text/BuiltInCorrector.h"
#include "text/Converters.h"
#include "text/Corrector.h"
#include "text/Entities.h"
#include "text/FormEncoding.h"
#include "text/Markup.h"
#include "text/MarkupLinks.h"
#include "text/TextSearch.h"
#include "text/Utilities.h"

namespace zumbio::tool {
namespace {

// An operation from one text to one result.
template <typename Result>
std::pair<const char*, BatchOp> OnText(const char* name, Result (*op)(const QString&)) {
  // The lambda captures only the function pointer, reads the first argument as a string and
  // returns the result through QJsonValue's implicit conversion, so Result must be a type
  // QJsonValue can be built from, such as QString or bool.
  return {name, [op](const QJsonArray& args) -> QJsonValue { return op(ArgString(args, 0)); }};
}

// Both bounds are inclusive, and the error names the argument counting from one, so for i = 1 with
// range 0 to 1000 a value of 1001 reports "argument 2 must be from 0 to 1000".
int ArgIntIn(const QJsonArray& args, int i, int low, int high) {
  const int value = ArgInt(args, i);
  if (value < low || value > high)
    throw BatchError{QStringLiteral("argument %1 must be from %2 to %3").arg(i + 1).arg(low).arg(high)};
  return value;
}

const CorrectorTable& BuiltInTable() {
  // The function-local static is built once, on the first call, with initialisation the language
  // makes thread-safe; every later CorrectSpelling call reuses the same table instead of parsing
  // the lines again.
  static const CorrectorTable table = CorrectorTable::FromLines(BuiltInCorrectorLines());
  return table;
}

// Each entry pairs a name with a callable that takes the whole JSON argument array, and the table
// is a namespace-scope constant built during static initialisation.
const OpRegistrar kTextOps{
    // Message markup.
    {"ReplaceAllNoCase",
     [](const QJsonArray& a) -> QJsonValue {
       // The three strings are passed on in the order they arrive, so callers must supply them in
       // the order ReplaceAllNoCase expects.
       return ReplaceAllNoCase(ArgString(a, 0), ArgString(a, 1), ArgString(a, 2));
     }},
    {"TextBetween",
     [](const QJsonArray& a) -> QJsonValue { return TextBetween(ArgString(a, 0), ArgString(a, 1), ArgString(a, 2)); }},
    OnText("JsStringEscape", JsStringEscape),
    OnText("EncodeExternalArgument", EncodeExternalArgument),
    OnText("DecodeExternalArgument", DecodeExternalArgument),
    // EncodeWideCharEntities(text, asciiSpecials, numericOnly)
    {"EncodeWideCharEntities",
     [](const QJsonArray& a) -> QJsonValue {
       // The two flags are read from positions 1 and 2, in the order given by the comment above.
       return EncodeWideCharEntities(ArgString(a, 0), ArgBool(a, 1), ArgBool(a, 2));
     }},
    OnText("EncodeFormatCodes", EncodeFormatCodes),
    OnText("EncodeOpeningCodes", EncodeOpeningCodes),
    OnText("EncodeClosingCodes", EncodeClosingCodes),
    OnText("FormatCodesToHtml", FormatCodesToHtml),
    OnText("PaletteColour", PaletteColour),
    OnText("ColourCodeToHtml", ColourCodeToHtml),
    OnText("EmoticonsToHtml", EmoticonsToHtml),
    OnText("IsAvatarNumber", IsAvatarNumber),
    OnText("AvatarNumberOf", AvatarNumberOf),
    OnText("AvatarTag", AvatarTag),
    OnText("StripAvatarCode", StripAvatarCode),
    OnText("StripLabelAvatarCode", StripLabelAvatarCode),
    // QuoteLink(time, sender, action, recipient, message)
    {"QuoteLink",
     [](const QJsonArray& a) -> QJsonValue {
       // All five arguments are read as strings, even the time, and passed on in the listed order.
       return QuoteLink(ArgString(a, 0), ArgString(a, 1), ArgString(a, 2), ArgString(a, 3), ArgString(a, 4));
     }},
    OnText("HtmlToPlainText", HtmlToPlainText),
    OnText("RejectTaggedText", RejectTaggedText),
    OnText("DecodeAmpQuot", DecodeAmpQuot),
    OnText("DecodeBasicEntities", DecodeBasicEntities),
    OnText("DecodeTwoDigitEntities", DecodeTwoDigitEntities),
    OnText("FormEncodeMessage", FormEncodeMessage),
    OnText("EmphasiseMidiAnnouncement", EmphasiseMidiAnnouncement),
    OnText("InterleaveUnderscores", InterleaveUnderscores),
    // Converters and corrector.
    OnText("HackerText", HackerText),
    OnText("NetoText", NetoText),
    OnText("MatrixroseText", MatrixroseText),
    OnText("ZorimbaText", ZorimbaText),
    OnText("FoldAccents", FoldAccents),
    OnText("UpsideDownText", UpsideDownText),
    OnText("ReverseText", ReverseText),
    OnText("CapitaliseFirst", CapitaliseFirst),
    {"CorrectSpelling",
     [](const QJsonArray& a) -> QJsonValue { return CorrectSpelling(ArgString(a, 0), BuiltInTable()); }},
    // Utilities.
    {"IsAllDigits", [](const QJsonArray& a) -> QJsonValue { return IsAllDigits(ArgString(a, 0)); }},
    // ZeroPadNumber(n, width)
    {"ZeroPadNumber",
     [](const QJsonArray& a) -> QJsonValue { return ZeroPadNumber(ArgInt(a, 0), ArgIntIn(a, 1, 0, 1000)); }},
    OnText("FormEncode", FormEncode),
    // TakeField(text, delimiter) -> [field, rest]
    {"TakeField",
     [](const QJsonArray& a) -> QJsonValue {
       // The text is a non-const local so that TakeField can change it; after the call it holds
       // the remainder that is returned as the second element.
       QString text = ArgString(a, 0);
       const QString delimiter = ArgString(a, 1);
       // The length check comes before delimiter[0], so an empty or longer delimiter is rejected
       // here rather than indexed.
       if (delimiter.size() != 1) throw BatchError{QStringLiteral("argument 2 must be one character")};
       // The field is taken before the array is built, so the returned pair holds the text as it
       // stands after the split.
       const QString field = TakeField(text, delimiter[0]);
       return QJsonArray{field, text};
     }},
    // CronometroText(seconds)
    {"CronometroText",
     [](const QJsonArray& a) -> QJsonValue {
       // A new object is made for each call, so no timer state carries over between operations.
       TCronometro cronometro;
       cronometro.Set(ArgInt(a, 0));
       return cronometro.Text();
     }},
    OnText("SafeFileName", SafeFileName),
    {"IsOddNumber", [](const QJsonArray& a) -> QJsonValue { return IsOddNumber(ArgInt(a, 0)); }},
    {"MinutesToMilliseconds",
     [](const QJsonArray& a) -> QJsonValue { return MinutesToMilliseconds(ArgInt(a, 0)); }},
    // DecodeScrambled(stored, key); the same call scrambles a plain text.
    {"DecodeScrambled",
     [](const QJsonArray& a) -> QJsonValue {
       // The range is checked before the cast, so an out-of-range key such as 70000 is rejected
       // instead of quietly wrapping to 4464.
       return DecodeScrambled(ArgString(a, 0), static_cast<quint16>(ArgIntIn(a, 1, 0, 65535)));
     }},
};

}  // namespace
}  // namespace zumbio::tool
