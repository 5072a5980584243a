// "now-playing TEXT": what the now-playing plug-in sends, for trying the
// relay from a shell ("$song line", "!artist", "@title", "#file", "%seconds").
#include <cstdio>

#include "BatchOps.h"
#include "net/NowPlayingChannel.h"

namespace zumbio::tool {
namespace {

constexpr int kTimeoutMs = 3000;

int NowPlaying(const QStringList& args) {
  if (args.size() != 1 || args[0].isEmpty()) {
    std::fprintf(stderr, "usage: zumbio-tool now-playing TEXT\n");
    return 2;
  }
  QString error;
  const QByteArray answer = NowPlayingChannel::Send(args[0], kTimeoutMs, &error);
  if (answer.isEmpty()) {
    std::fprintf(stderr, "zumbio-tool now-playing: %s\n", qPrintable(error));
    return 1;
  }
  std::printf("%s\n", answer.constData());
  return answer == "2006" ? 0 : 1;
}

const CommandRegistrar kNowPlaying("now-playing",
                                   "now-playing TEXT   sends a now-playing plug-in message to the running Zumbio",
                                   NowPlaying);

}  // namespace
}  // namespace zumbio::tool
