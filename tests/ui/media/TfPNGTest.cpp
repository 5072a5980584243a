// The transparent background wizard as the preferences dialog opens it: the
// instructions first, nothing written for a colour alone, the picture written
// when the mouse lets go of the opacity bar (into an image folder made when
// missing), the preview a second later with that picture behind the sample
// line, and what "OK" and "Cancelar" hand back.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "base/Folders.h"
#include "common/LogAndFiles.h"
#include "common/PageScript.h"
#include "common/ModalDialog.h"
#include "common/QStringPrinter.h"
#include "common/TestHome.h"
#include "media/ColourPanel.h"
#include "media/TfPNG.h"
#include "media/TransparentPng.h"

namespace zumbio {
namespace {

constexpr int kWaitMs = 20000;

QVariant RunIn(QWebEngineView* view, const QString& script) { return test::RunInPage(view->page(), script); }

bool WaitInView(QWebEngineView* view, const QString& script) { return test::WaitInPage(view->page(), script); }

// Drags the bar's handle to one end and lets go there, as a person does.
void DragTo(QSlider* bar, bool right) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->value();
  option.sliderValue = bar->value();
  const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
  const QPoint end(right ? bar->width() - 1 : 0, handle.center().y());
  QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
  QTest::mouseMove(bar, (handle.center() + end) / 2);
  QTest::mouseMove(bar, end);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
}

class TfPNGTest : public ::testing::Test {
 protected:
  // The preview's page title once it shows the sample line with the picture
  // loaded behind it (its natural width, 2, once the picture is read).
  static bool PreviewShowsThePicture(QWebEngineView* view) {
    if (!QTest::qWaitFor([&] { return view->title() == QStringLiteral("Teste"); }, kWaitMs)) return false;
    RunIn(view, QStringLiteral(
        "window.__picture = 0; var picture = new Image();"
        "picture.onload = function () { window.__picture = picture.naturalWidth; };"
        "picture.src = getComputedStyle(document.querySelector('.generica')).backgroundImage.slice(5, -2);"));
    return WaitInView(view, QStringLiteral("window.__picture === 2"));
  }

  test::ScopedHome home_;
  PreviewLook look_{QString(), QStringLiteral("Verdana"), QStringLiteral("#000000")};
};

TEST_F(TfPNGTest, TheBarsReleaseWritesThePictureAndThePreviewShowsIt) {
  ASSERT_FALSE(QFileInfo::exists(Folders::Image()));
  std::optional<QString> result;
  QString instructions;
  bool writtenByColourAlone = true;
  const auto shown = test::WhenModal<TfPNG>([&](TfPNG& wizard) {
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Zumbio - Imagem Transparente"));
    EXPECT_EQ(wizard.tbPNG->value(), 100);
    EXPECT_EQ(wizard.cp1->Selected(), QColor(Qt::white));
    if (WaitInView(wizard.ew1, QStringLiteral("document.body && document.body.innerText.length > 0")))
      instructions = RunIn(wizard.ew1, QStringLiteral("document.body.innerText")).toString();

    QTest::mouseClick(wizard.cp1->Black(), Qt::LeftButton);
    writtenByColourAlone = QFileInfo::exists(TransparentPngPath());

    DragTo(wizard.tbPNG, true);
    EXPECT_EQ(wizard.tbPNG->value(), 255);
    EXPECT_TRUE(QTest::qWaitFor([] { return QFileInfo::exists(TransparentPngPath()); }, kWaitMs));
    EXPECT_EQ(test::ReadBytes(TransparentPngPath()), TransparentPng({0, 0, 0}, 255));
    EXPECT_TRUE(PreviewShowsThePicture(wizard.ew1));

    // Another colour from the full dialog, then the bar let go at the other end.
    const auto picked = test::WhenModal<QColorDialog>([](QColorDialog& dialog) {
      dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
      dialog.accept();
    });
    QTest::mouseClick(wizard.cp1->Others(), Qt::LeftButton);
    EXPECT_TRUE(*picked);
    DragTo(wizard.tbPNG, false);
    EXPECT_EQ(wizard.tbPNG->value(), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return test::ReadBytes(TransparentPngPath()) == TransparentPng({0x12, 0x34, 0x56}, 0); },
                                kWaitMs));
    EXPECT_TRUE(PreviewShowsThePicture(wizard.ew1));
    QTest::mouseClick(wizard.btOk, Qt::LeftButton);
  });
  result = TfPNG(look_).Run();
  ASSERT_TRUE(*shown);
  EXPECT_TRUE(instructions.startsWith(QStringLiteral("Instruções"))) << instructions.toStdString();
  EXPECT_TRUE(instructions.contains(QStringLiteral("Selecione a opacidade"))) << instructions.toStdString();
  EXPECT_FALSE(writtenByColourAlone) << "choosing a colour alone writes nothing";
  EXPECT_EQ(result, std::optional<QString>(TransparentPngPath()));
}

TEST_F(TfPNGTest, CancelarHandsNothingBackButTheWrittenPictureStays) {
  const auto shown = test::WhenModal<TfPNG>([&](TfPNG& wizard) {
    DragTo(wizard.tbPNG, true);
    EXPECT_TRUE(QTest::qWaitFor([] { return QFileInfo::exists(TransparentPngPath()); }, kWaitMs));
    QTest::mouseClick(wizard.btCancelar, Qt::LeftButton);
  });
  EXPECT_EQ(TfPNG(look_).Run(), std::nullopt);
  ASSERT_TRUE(*shown);
  EXPECT_EQ(test::ReadBytes(TransparentPngPath()), TransparentPng({0xFF, 0xFF, 0xFF}, 255));
}

TEST_F(TfPNGTest, OkWithoutAPictureYetWritesTheOneChosen) {
  const auto shown = test::WhenModal<TfPNG>([&](TfPNG& wizard) { QTest::mouseClick(wizard.btOk, Qt::LeftButton); });
  EXPECT_EQ(OpenTransparentBackgroundWizard(nullptr), std::optional<QString>(TransparentPngPath()));
  ASSERT_TRUE(*shown);
  EXPECT_EQ(test::ReadBytes(TransparentPngPath()), TransparentPng({0xFF, 0xFF, 0xFF}, 100));
}

TEST_F(TfPNGTest, APictureThatCannotBeWrittenIsSaidAndOkHandsNothingBack) {
  // A file where the image folder should be.
  ASSERT_TRUE(test::WriteBytes(QDir::cleanPath(Folders::Image()), "não é uma pasta"));
  test::LogCapture log;
  const auto shown = test::WhenModal<TfPNG>([&](TfPNG& wizard) {
    DragTo(wizard.tbPNG, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.lines.isEmpty(); }, kWaitMs));
    QTest::mouseClick(wizard.btOk, Qt::LeftButton);
  });
  EXPECT_EQ(TfPNG(look_).Run(), std::nullopt);
  ASSERT_TRUE(*shown);
  ASSERT_FALSE(log.lines.isEmpty());
  EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("erro|Imagem transparente: "))) << log.lines[0].toStdString();
  EXPECT_EQ(test::ReadBytes(QDir::cleanPath(Folders::Image())), QByteArray("não é uma pasta"));
}

}  // namespace
}  // namespace zumbio
