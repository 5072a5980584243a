// The transparent background picture, read back by a PNG chunk reader of the
// test's own (signature, lengths, CRCs, chunk order, every chunk's content)
// and, where it is installed, by pngcheck; the colour text; the writer's
// folder and failure; zumbio-tool transparent-png.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "media/TransparentPng.h"

namespace zumbio {
namespace {

// One chunk as read back: its four-byte type and its data, without the length and CRC fields
// around them.
struct Chunk {
  QByteArray type;
  QByteArray data;
};

// Reads size bytes from at as an unsigned big-endian number, the byte order PNG uses for lengths
// and CRCs. For example, bytes 00 00 00 0D give 13. The caller keeps at + size inside the array.
quint32 BigEndian(const QByteArray& bytes, qsizetype at, int size = 4) {
  quint32 value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | uchar(bytes[at + i]);
  return value;
}

// Bitwise CRC-32 with the reflected polynomial used by PNG and zlib. It starts from all ones,
// folds each byte in low bit first, and inverts the result at the end.
quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= uchar(byte);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise. The polynomial is
    // therefore XORed in only after a one bit is shifted out, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The chunks of a PNG file; a failed expectation for anything malformed.
QList<Chunk> ReadChunks(const QByteArray& png) {
  QList<Chunk> chunks;
  // A missing signature is reported but reading goes on from byte 8, so later failures still show.
  EXPECT_TRUE(png.startsWith(QByteArray::fromHex("89504e470d0a1a0a"))) << "no PNG signature";
  qsizetype at = 8;
  // Each chunk has 12 fixed bytes: a 4-byte length, a 4-byte type and a 4-byte CRC around the
  // data. A tail shorter than 12 bytes ends the loop and is reported by the check after it.
  while (at + 12 <= png.size()) {
    const quint32 length = BigEndian(png, at);
    // The bounds are checked before reading the CRC so a corrupt length cannot make the reads
    // below run past the array.
    if (at + 12 + qsizetype(length) > png.size()) {
      ADD_FAILURE() << "a chunk runs past the end of the file";
      return chunks;
    }
    // The CRC covers the type and data but not the length field, so these 4 + length bytes are
    // what is checksummed.
    const QByteArray typeAndData = png.mid(at + 4, 4 + length);
    EXPECT_EQ(BigEndian(png, at + 8 + length), Crc32(typeAndData)) << "bad CRC of " << typeAndData.left(4).data();
    chunks.append({typeAndData.left(4), typeAndData.mid(4)});
    at += 12 + length;
  }
  // at equals the file size only when the chunks tile the file exactly.
  EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
  return chunks;
}

// zlib data (RFC 1950) inflated; qUncompress wants the size in front and
// grows its buffer when the guess is short.
QByteArray Inflate(const QByteArray& zlib) { return qUncompress(QByteArray::fromHex("00000001") + zlib); }

// Chunk type names in file order, so positions and counts can be checked with indexOf and count.
QStringList Types(const QList<Chunk>& chunks) {
  QStringList types;
  for (const Chunk& c : chunks) types << QString::fromLatin1(c.type);
  return types;
}

TEST(TransparentPng, EveryChunkIsWhatTheRoomsBackgroundNeeds) {
  struct Case {
    Rgb colour;
    int opacity;
  };
  // The opacities cover both ends of the byte range (0 and 255) and a value just above zero. The
  // colours include pure white and pure black.
  const Case cases[] = {{{0xFF, 0xFF, 0xFF}, 100}, {{0x12, 0x80, 0xFE}, 0}, {{0, 0, 0}, 255}, {{0xC0, 0x39, 0x2B}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    const QList<Chunk> chunks = ReadChunks(TransparentPng(c.colour, quint8(c.opacity)));
    const QStringList types = Types(chunks);
    ASSERT_GE(types.size(), 4);

    // Order: the header first, the palette before its transparency, both
    // before the image data, which runs unbroken, and the end last.
    EXPECT_EQ(types.first(), "IHDR");
    EXPECT_EQ(types.last(), "IEND");
    // IEND must carry no data.
    EXPECT_TRUE(chunks.last().data.isEmpty());
    const qsizetype plte = types.indexOf("PLTE"), trns = types.indexOf("tRNS"), idat = types.indexOf("IDAT");
    ASSERT_GE(plte, 0);
    ASSERT_GE(trns, 0);
    ASSERT_GE(idat, 0);
    EXPECT_LT(plte, trns);
    EXPECT_LT(trns, idat);
    // If the IDAT chunks are consecutive, their count equals the span from the first to the last.
    // Any other chunk between them makes the span larger than the count.
    EXPECT_EQ(types.count("IDAT"), types.lastIndexOf("IDAT") - idat + 1) << types.join(u' ').toStdString();
    EXPECT_EQ(types.count("IHDR"), 1);
    EXPECT_EQ(types.count("PLTE"), 1);
    EXPECT_EQ(types.count("tRNS"), 1);

    // 2 x 2, 8-bit palette, no interlace.
    EXPECT_EQ(chunks[0].data.toHex(), QByteArray("00000002" "00000002" "08" "03" "00" "00" "00"));

    const QByteArray palette = chunks[plte].data;
    // Each palette entry is three bytes, red, green and blue, so a size that is not a multiple of
    // 3 is malformed.
    ASSERT_EQ(palette.size() % 3, 0);
    const int entries = int(palette.size() / 3);
    ASSERT_GE(entries, 1);
    // Every palette entry has the chosen opacity.
    EXPECT_EQ(chunks[trns].data, QByteArray(entries, char(c.opacity)));

    // Image data in chunks of at most 100 bytes; every pixel the chosen colour.
    QByteArray imageData;
    for (const Chunk& chunk : chunks) {
      if (chunk.type != "IDAT") continue;
      EXPECT_LE(chunk.data.size(), 100);
      imageData += chunk.data;
    }
    // A zlib stream may be split across several IDAT chunks, so their data is joined before
    // inflating.
    const QByteArray rows = Inflate(imageData);
    // Each of the 2 rows holds one filter byte and two one-byte palette indexes, so 2 × (1 + 2) =
    // 6 bytes.
    ASSERT_EQ(rows.size(), 2 * (1 + 2)) << "two rows of a filter byte and two pixels";
    for (int row = 0; row < 2; ++row) {
      EXPECT_EQ(rows[row * 3], char(0)) << "no filter";
      for (int x = 1; x <= 2; ++x) {
        // For row 1 and x = 2 the index is byte 1 × 3 + 2 = 5.
        const int index = uchar(rows[row * 3 + x]);
        ASSERT_LT(index, entries);
        const char rgb[] = {char(c.colour.red), char(c.colour.green), char(c.colour.blue)};
        EXPECT_EQ(palette.mid(index * 3, 3), QByteArray(rgb, 3));
      }
    }

    // The two compressed texts: keyword, NUL, method 0, zlib text.
    QMap<QByteArray, QByteArray> texts;
    for (const Chunk& chunk : chunks) {
      if (chunk.type != "zTXt") continue;
      const qsizetype nul = chunk.data.indexOf('\0');
      // nul > 0 requires a non-empty keyword before the terminator.
      ASSERT_GT(nul, 0);
      EXPECT_EQ(chunk.data[nul + 1], char(0)) << "compression method";
      // The keyword maps to its inflated text. The data starts after the NUL and the method byte.
      texts.insert(chunk.data.left(nul), Inflate(chunk.data.mid(nul + 2)));
    }
    EXPECT_EQ(texts, (QMap<QByteArray, QByteArray>{{"Feito com", "Zumbio 1.09R3"}, {"Website", "http://www.zumbio.net"}}));
    // No uncompressed or international text chunks are allowed besides the two zTXt chunks.
    EXPECT_EQ(types.count("tEXt") + types.count("iTXt"), 0);

    // 2010-08-10 21:24:21.
    ASSERT_EQ(types.count("tIME"), 1);
    // The tIME data is a two-byte year followed by one byte each for month, day, hour, minute and
    // second.
    EXPECT_EQ(chunks[types.indexOf("tIME")].data.toHex(), QByteArray("07da" "08" "0a" "15" "18" "15"));
  }
}

TEST(TransparentPng, PngcheckFindsNothingWrong) {
  const QString pngcheck = QStandardPaths::findExecutable(QStringLiteral("pngcheck"));
  // Without the tool the test is skipped rather than failed.
  if (pngcheck.isEmpty()) GTEST_SKIP() << "pngcheck is not installed (scripts/packages-test.txt installs it)";
  QTemporaryDir dir;
  for (int opacity : {0, 100, 255}) {
    SCOPED_TRACE(opacity);
    const QString file = dir.filePath(QStringLiteral("bg_%1.png").arg(opacity));
    ASSERT_TRUE(WriteTransparentPng(file, {0x33, 0x66, 0x99}, quint8(opacity)));
    QProcess check;
    check.start(pngcheck, {QStringLiteral("-vt"), file});
    // The one-minute limit turns a hung process into a failure instead of a stalled run.
    ASSERT_TRUE(check.waitForFinished(60000));
    // Both output streams are joined so that any failure message shows the whole report.
    const QString report = QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError());
    EXPECT_EQ(check.exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("No errors detected"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("keyword: Feito com"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("keyword: Website"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("10 Aug 2010 21:24:21"))) << report.toStdString();
  }
}

TEST(TransparentPng, TheColourIsSixHexDigits) {
  struct Case {
    const char* text;
    std::optional<Rgb> colour;
  };
  const Case cases[] = {
      {"#FF8000", Rgb{0xFF, 0x80, 0x00}},
      {"ff8000", Rgb{0xFF, 0x80, 0x00}},
      {"#0a0B0c", Rgb{0x0A, 0x0B, 0x0C}},
      {"#fff", std::nullopt},
      {"#GG0000", std::nullopt},
      {"red", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#FF800000", std::nullopt},
      {"#FF8000\n", std::nullopt},
      {" #FF8000", std::nullopt},
      {"##FF8000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Only exactly six hex digits in either case, with at most one leading '#', are accepted.
    // Surrounding blanks, a newline, extra digits and a doubled '#' all give no colour.
    EXPECT_EQ(ParseColourText(QString::fromLatin1(c.text)), c.colour);
  }
}

TEST(TransparentPng, TheWriterMakesTheImageFolderAndSaysWhenItCannotWrite) {
  test::ScopedHome home;
  EXPECT_EQ(TransparentPngPath(), Folders::Image() + QStringLiteral("bg_msg_gen.png"));
  // The scoped home is fresh, so the image folder does not exist yet and the writer has to create
  // it.
  ASSERT_FALSE(QFileInfo::exists(Folders::Image()));
  QString why;
  ASSERT_TRUE(WriteTransparentPng(TransparentPngPath(), {1, 2, 3}, 40, &why)) << why.toStdString();
  EXPECT_EQ(test::ReadBytes(TransparentPngPath()), TransparentPng({1, 2, 3}, 40));
  // Only the final file may remain, so anything written on the way must be gone.
  EXPECT_EQ(QDir(Folders::Image()).entryList(QDir::Files), QStringList{QStringLiteral("bg_msg_gen.png")})
      << "no temporary is left";

  // A file where the folder should be: nothing is written, and the reason is told.
  ASSERT_TRUE(test::WriteBytes(home.Path() + QStringLiteral("blocked"), "x"));
  // A regular file named blocked stands where the folder should be, so the folder cannot be
  // created. The call fails and fills why.
  EXPECT_FALSE(WriteTransparentPng(home.Path() + QStringLiteral("blocked/bg.png"), {1, 2, 3}, 40, &why));
  EXPECT_FALSE(why.isEmpty());
  // The failed write leaves the blocking file's bytes as they were.
  EXPECT_EQ(test::ReadBytes(home.Path() + QStringLiteral("blocked")), QByteArray("x"));
}

// zumbio-tool transparent-png writes what the wizard writes; bad arguments
// leave nothing behind.
TEST(TransparentPng, TheToolWritesTheSamePictureAndRefusesBadArguments) {
  // The tool is expected in the same folder as the running test binary.
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/zumbio-tool");
  QTemporaryDir dir;
  // The out subfolder does not exist, so a successful run must create it.
  const QString file = dir.filePath(QStringLiteral("out/bg.png"));
  struct Case {
    QStringList args;
    int exitCode;
    const char* says;
  };
  // Bad arguments exit with 2 and name the problem on stderr. The success case expects an empty
  // message, which any output contains.
  const Case cases[] = {
      {{"--colour", "#C0392B", "--opacity", "77", file}, 0, ""},
      {{"--colour", "vermelho", "--opacity", "77", file}, 2, "is not a colour"},
      {{"--colour", "#C0392B", "--opacity", "256", file}, 2, "from 0 to 255"},
      {{"--colour", "#C0392B", "--opacity", "-1", file}, 2, "from 0 to 255"},
      {{"--colour", "#C0392B", "--opacity", "meio", file}, 2, "from 0 to 255"},
      {{"--colour", "#C0392B", file}, 2, "are needed"},
      {{"--colour", "#C0392B", "--opacity", "7", file, "outro"}, 2, "unexpected argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    // The file is removed before each run so that a file left by an earlier case cannot pass the
    // check that nothing was written.
    QFile::remove(file);
    QProcess run;
    run.start(tool, QStringList{QStringLiteral("transparent-png")} + c.args);
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), c.exitCode);
    EXPECT_TRUE(run.readAllStandardError().contains(c.says));
    if (c.exitCode == 0) EXPECT_EQ(test::ReadBytes(file), TransparentPng({0xC0, 0x39, 0x2B}, 77));
    else EXPECT_FALSE(QFileInfo::exists(file));
  }

  // A file where its folder should be: exit 1, with the reason.
  ASSERT_TRUE(test::WriteBytes(dir.filePath(QStringLiteral("blocked")), "x"));
  QProcess blocked;
  blocked.start(tool, {QStringLiteral("transparent-png"), QStringLiteral("--colour"), QStringLiteral("#000000"),
                       QStringLiteral("--opacity"), QStringLiteral("9"), dir.filePath(QStringLiteral("blocked/bg.png"))});
  ASSERT_TRUE(blocked.waitForFinished(60000));
  // A write failure exits with 1, unlike the 2 given for bad arguments, and the message names the
  // blocked path.
  EXPECT_EQ(blocked.exitCode(), 1);
  EXPECT_TRUE(blocked.readAllStandardError().contains("blocked"));
  EXPECT_EQ(test::ReadBytes(dir.filePath(QStringLiteral("blocked"))), QByteArray("x"));
}

}  // namespace
}  // namespace zumbio
