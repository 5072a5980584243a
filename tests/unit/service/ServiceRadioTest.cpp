// The web radio's station pages of the local service: a page per station
// that plays its stream at once, and a stream of its own for each station.
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

#include "common/LocalChatService.h"

namespace zumbio::test {
namespace {

TEST(ServiceRadio, AStationPagePlaysTheStationsOwnStream) {
  LocalChatService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  const int web = service.Port("web");

  const RawReply page = RawGet(web, "/popup/editorial/rock-anos-80");
  ASSERT_EQ(page.status, 200);
  EXPECT_TRUE(page.body.contains("<title>R&aacute;dio UOL - rock-anos-80</title>")) << page.body.data();
  static const QRegularExpression audio(QStringLiteral("<audio [^>]*src=\"([^\"]+)\"[^>]* autoplay loop"));
  const QRegularExpressionMatch player = audio.match(QString::fromLatin1(page.body));
  ASSERT_TRUE(player.hasMatch()) << page.body.data();

  const RawReply stream = RawGet(web, player.captured(1).toLatin1());
  ASSERT_EQ(stream.status, 200);
  EXPECT_EQ(stream.Header("Content-Type"), "audio/wav");
  const QByteArray wav = stream.body;
  ASSERT_GT(wav.size(), 44);
  EXPECT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt ");
  EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1) << "PCM";
  EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16) << "16-bit";
  const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + 24);
  const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
  EXPECT_EQ(qsizetype(dataBytes), wav.size() - 44);
  EXPECT_GE(dataBytes / 2 / rate, 2u) << "a few seconds of sound";
  int loud = 0;
  for (qsizetype i = 44; i + 1 < wav.size(); i += 2) loud += std::abs(qFromLittleEndian<qint16>(wav.constData() + i)) > 1000;
  EXPECT_GT(loud, int(rate)) << "not silence";

  // Each station plays its own melody; a hostile name is only text.
  EXPECT_NE(RawGet(web, "/popup/stream/jazz.wav").body, wav);
  const RawReply odd = RawGet(web, "/popup/editorial/%3Cscript%3Ealert(1)%3C%2Fscript%3E");
  ASSERT_EQ(odd.status, 200);
  EXPECT_FALSE(odd.body.contains("<script>"));
}

}  // namespace
}  // namespace zumbio::test
