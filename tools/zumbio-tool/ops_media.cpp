// The media windows' files, for scripts and checks:
//   transparent-png --colour "#RRGGBB" --opacity N FILE
//       writes the room messages' half-transparent background picture, the
//       same bytes the wizard writes to "bg_msg_gen.png" (exit 0; 2 for a
//       bad argument, 1 when the file cannot be written)
#include <cstdio>

#include "BatchOps.h"
#include "media/TransparentPng.h"

namespace zumbio::tool {
namespace {

int Usage(const char* problem) {
  std::fprintf(stderr, "zumbio-tool transparent-png: %s\n"
                       "usage: zumbio-tool transparent-png --colour \"#RRGGBB\" --opacity 0..255 FILE\n", problem);
  return 2;
}

int RunTransparentPng(const QStringList& args) {
  QString colourText, opacityText, file;
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if ((arg == QLatin1String("--colour") || arg == QLatin1String("--opacity")) && i + 1 < args.size())
      (arg == QLatin1String("--colour") ? colourText : opacityText) = args[++i];
    else if (arg.startsWith(QLatin1String("--")) || !file.isEmpty())
      return Usage(qPrintable(QStringLiteral("unexpected argument %1").arg(arg)));
    else
      file = arg;
  }
  if (colourText.isEmpty() || opacityText.isEmpty() || file.isEmpty()) return Usage("--colour, --opacity and FILE are needed");
  const std::optional<Rgb> colour = ParseColourText(colourText);
  if (!colour) return Usage(qPrintable(QStringLiteral("\"%1\" is not a colour (#RRGGBB)").arg(colourText)));
  bool number = false;
  const int opacity = opacityText.toInt(&number);
  if (!number || opacity < 0 || opacity > 255)
    return Usage(qPrintable(QStringLiteral("opacity \"%1\" is not a number from 0 to 255").arg(opacityText)));
  QString why;
  if (!WriteTransparentPng(file, *colour, quint8(opacity), &why)) {
    std::fprintf(stderr, "zumbio-tool transparent-png: %s\n", qPrintable(why));
    return 1;
  }
  return 0;
}

const CommandRegistrar kTransparentPng("transparent-png",
                                       "transparent-png --colour \"#RRGGBB\" --opacity N FILE   the background picture",
                                       RunTransparentPng);

}  // namespace
}  // namespace zumbio::tool
