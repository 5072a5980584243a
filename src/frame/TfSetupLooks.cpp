// The preferences dialog's pages "HTML" and "Avisos": how rooms look (what
// they show, colours, pictures, font) and what they sound and pop up.
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include "base/SettingsKeys.h"
#include "entry/EntryPictures.h"
#include "frame/SetupRules.h"
#include "frame/SetupWidgets.h"
#include "frame/TfSetup.h"
#include "media/TfPNG.h"
#include "media/TransparentPng.h"

namespace zumbio {
namespace {

using namespace setup;

// Picture filters. Every picture button here passes index 0, which preselects the JPEG entry.
const QString kImageFilter = QStringLiteral(
    "Arquivo JPEG (*.jpg);;Arquivo GIF (*.gif);;Arquivo PNG (*.png);;Arquivo BMP (*.bmp)");
// Sound filters. The sound buttons pass index 2, which preselects the combined "MP3 ou WAV" entry.
const QString kSoundFilter =
    QStringLiteral("Arquivo de áudio WAV (*.wav);;Arquivo de áudio MP3 (*.mp3);;MP3 ou WAV (*.mp3 *.wav)");

// A file name shown, filled only through its button.
QLineEdit* FileEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = Edit(parent, name);
  // Read-only, so a path changes only through its file button or, for the messages' background,
  // through the transparent picture wizard.
  edit->setReadOnly(true);
  edit->setMinimumWidth(220);
  return edit;
}

}  // namespace

// Builds two columns. On the left are the check boxes for what rooms show. On the right is a grid
// of backgrounds, colours and font, which takes the spare width.
QWidget* TfSetup::HtmlPage() {
  auto* page = new QWidget(this);
  auto* columns = new QHBoxLayout(page);

  auto* shown = new QVBoxLayout;
  shown->setAlignment(Qt::AlignTop);
  cbAutoRolagemHTML = Check(page, "cbAutoRolagemHTML", QStringLiteral("Rolagem automática"));
  cbMidi = Check(page, "cbMidi", QStringLiteral("Permitir midi"));
  cbImg = Check(page, "cbImg", QStringLiteral("Permitir imagens"));
  fcbVisu_UOLK = Check(page, "fcbVisu_UOLK", QStringLiteral("Visualizar UOL Mais/Perfil UOL"));
  fcbUOLMaisVelho = Check(page, "fcbUOLMaisVelho", QStringLiteral("UOL Mais no estilo antigo *"));
  fcbVisu_Avatares = Check(page, "fcbVisu_Avatares", QStringLiteral("Visualizar Avatares"));
  fcbVisu_Emoticons = Check(page, "fcbVisu_Emoticons", QStringLiteral("Visualizar Emoticons"));
  fcbVisu_MsgColor = Check(page, "fcbVisu_MsgColor", QStringLiteral("Visualizar mensagens coloridas"));
  fcbVisu_Format = Check(page, "fcbVisu_Format",
                         QStringLiteral("Visualizar mensagens formatadas (negrito, itálico, sublinhado)"));
  fcbBody = Check(page, "fcbBody", QStringLiteral("Sugerir limpar Body"));
  fcbGrayOut = Check(page, "fcbGrayOut", QStringLiteral("Exibir \"entra na sala...\" e \"sai da sala...\" estilo UOL"));
  for (QWidget* box : {cbAutoRolagemHTML, cbMidi, cbImg, fcbVisu_UOLK, fcbUOLMaisVelho, fcbVisu_Avatares,
                       fcbVisu_Emoticons, fcbVisu_MsgColor, fcbVisu_Format, fcbBody, fcbGrayOut})
    shown->addWidget(box);
  shown->addWidget(new QLabel(QStringLiteral("* Ao ser clicado, leva diretamente ao perfil"), page));

  auto* looks = new QGridLayout;
  looks->setAlignment(Qt::AlignTop);
  int row = 0;
  // Puts the caption across all three columns on one row, then the field (columns 0–1) and its
  // optional button (column 2) on the next row. From row 0, the caption sits on row 0, the field
  // on row 1, and row becomes 2.
  auto addRow = [&](QWidget* caption, QWidget* field, QWidget* button) {
    looks->addWidget(caption, row, 0, 1, 3);
    looks->addWidget(field, ++row, 0, 1, 2);
    if (button) looks->addWidget(button, row, 2);
    ++row;
  };
  rbBgcolor = new QRadioButton(QStringLiteral("Cor do fundo"), page);
  rbBgcolor->setObjectName(QStringLiteral("rbBgcolor"));
  rbBackground = new QRadioButton(QStringLiteral("Imagem do fundo: Corpo das Mensagens"), page);
  rbBackground->setObjectName(QStringLiteral("rbBackground"));
  // An exclusive group, so only one of background colour or background picture is checked.
  auto* background = new QButtonGroup(page);
  background->addButton(rbBgcolor);
  background->addButton(rbBackground);
  eBackground = FileEdit(page, "eBackground");
  cbHTMLbgcolor = Edit(page, "cbHTMLbgcolor");
  fbBgColor = ColourButton(cbHTMLbgcolor);
  addRow(rbBgcolor, cbHTMLbgcolor, fbBgColor);
  // Registers the field with the caption that InvalidColour uses to name it.
  colourEdits_.append({cbHTMLbgcolor, rbBgcolor->text()});
  // Picking a picture also checks the picture option, so the radio button follows the last choice.
  fbBackground = FileButton(eBackground, kImageFilter, 0, [this] { rbBackground->setChecked(true); });
  addRow(rbBackground, eBackground, fbBackground);

  fcbBackgroundPNG = Check(page, "fcbBackgroundPNG", QStringLiteral("Imagem do fundo: Mensagens comuns"));
  feBackgroundImg = FileEdit(page, "feBackgroundImg");
  fbBackgroundImg = FileButton(feBackgroundImg, kImageFilter, 0, [this] { fcbBackgroundPNG->setChecked(true); });
  addRow(fcbBackgroundPNG, feBackgroundImg, fbBackgroundImg);
  fbNovaPNG = Button(page, "fbNovaPNG", QStringLiteral("Nova Imagem PNG Transparente"));
  connect(fbNovaPNG, &QPushButton::clicked, this, &TfSetup::OpenTransparentWizard);
  looks->addWidget(fbNovaPNG, row++, 0, 1, 3);

  // The tuples hold references, so the structured bindings below assign straight into the dialog's
  // members.
  const std::tuple<QLineEdit*&, const char*, QToolButton*&, QString> colours[] = {
      {cbHTMLbgColorMsg, "cbHTMLbgColorMsg", fbBgColorMsg, QStringLiteral("Cor do fundo: Mensagens enviadas")},
      {cbHTMLbgColorRec, "cbHTMLbgColorRec", fbBgColorRec, QStringLiteral("Cor do fundo: Mensagens recebidas")},
  };
  for (const auto& [edit, name, button, caption] : colours) {
    edit = Edit(page, name);
    button = ColourButton(edit);
    addRow(new QLabel(caption, page), edit, button);
    colourEdits_.append({edit, caption});
  }

  fcbFont = new QComboBox(page);
  fcbFont->setObjectName(QStringLiteral("fcbFont"));
  // Every screen font, each drawn in its own face.
  for (const QString& family : FontChoices(QFontDatabase::families(), Keys::HTML::FontName.def)) {
    fcbFont->addItem(family);
    fcbFont->setItemData(fcbFont->count() - 1, QFont(family), Qt::FontRole);
  }
  seFontSize = Spin(page, "seFontSize");
  looks->addWidget(new QLabel(QStringLiteral("Fonte"), page), row++, 0, 1, 3);
  // Font family and size share one row, in columns 0 and 1.
  looks->addWidget(fcbFont, row, 0);
  looks->addWidget(seFontSize, row++, 1);
  feFontColor = Edit(page, "feFontColor");
  fbFontColor = ColourButton(feFontColor);
  addRow(new QLabel(QStringLiteral("Cor da fonte"), page), feFontColor, fbFontColor);
  colourEdits_.append({feFontColor, QStringLiteral("Cor da fonte")});
  seLimiteBody = Spin(page, "seLimiteBody");
  seLimiteBody->setToolTip(QStringLiteral("As mensagens mais antigas saem do Body, mas continuam no log da conversa"));
  // No button here; addRow skips a null one.
  addRow(new QLabel(QStringLiteral("Mensagens mantidas no Body"), page), seLimiteBody, nullptr);

  columns->addLayout(shown);
  // Stretch 1 gives the grid column all the spare width; the check box column keeps its natural
  // size.
  columns->addLayout(looks, 1);
  return page;
}

// Sounds get one row per event, with its switch, read-only file name and file button. Popups get
// one switch for each of the same five events, then the display time in seconds.
QWidget* TfSetup::AlertsPage() {
  auto* page = new QWidget(this);
  QVBoxLayout* layout = PageLayout(page);

  auto* sounds = new QGroupBox(QStringLiteral("Sons"), page);
  auto* soundGrid = new QGridLayout(sounds);
  const std::tuple<QCheckBox*&, const char*, QLineEdit*&, const char*, QToolButton*&, QString> soundRows[] = {
      {cbRecebe, "cbRecebe", eRecebe, "eRecebe", fbRecebe, QStringLiteral("Receber mensagens")},
      {cbEntra, "cbEntra", eEntra, "eEntra", fbEntra, QStringLiteral("Usuário entra na sala")},
      {cbSai, "cbSai", eSai, "eSai", fbSai, QStringLiteral("Usuário sai da sala")},
      {cbAmigoEntra, "cbAmigoEntra", eAmigoEntra, "eAmigoEntra", fbAmigoEntra, QStringLiteral("Amigo entra na sala")},
      {cbAmigoSai, "cbAmigoSai", eAmigoSai, "eAmigoSai", fbAmigoSai, QStringLiteral("Amigo sai da sala")},
  };
  int row = 0;
  for (const auto& [box, boxName, edit, editName, button, caption] : soundRows) {
    box = Check(sounds, boxName, caption);
    edit = FileEdit(sounds, editName);
    // An empty callback. The `if (chosen)` test in FileButton skips it, so picking a sound leaves
    // the check box as it is.
    button = FileButton(edit, kSoundFilter, 2, {});
    soundGrid->addWidget(box, row, 0);
    soundGrid->addWidget(edit, row, 1);
    soundGrid->addWidget(button, row++, 2);
  }
  // Only the file name column grows, so the switches and buttons keep their width.
  soundGrid->setColumnStretch(1, 1);
  layout->addWidget(sounds);

  auto* popups = new QGroupBox(QStringLiteral("Popup"), page);
  auto* popupLayout = new QVBoxLayout(popups);
  const std::tuple<QCheckBox*&, const char*, QString> popupRows[] = {
      {cbPopRecebe, "cbPopRecebe", QStringLiteral("Receber mensagens")},
      {cbPopEntra, "cbPopEntra", QStringLiteral("Usuário entra na sala")},
      {cbPopSai, "cbPopSai", QStringLiteral("Usuário sai da sala")},
      {cbPopAmigoEntra, "cbPopAmigoEntra", QStringLiteral("Amigo entra na sala")},
      {cbPopAmigoSai, "cbPopAmigoSai", QStringLiteral("Amigo sai da sala")},
  };
  // The assignment inside the call stores the new box in the member before it is laid out.
  for (const auto& [box, name, caption] : popupRows) popupLayout->addWidget(box = Check(popups, name, caption));
  fePop = Spin(popups, "fePop");
  popupLayout->addLayout(Row({new QLabel(QStringLiteral("Exibir Popup por"), popups), fePop,
                              new QLabel(QStringLiteral("segundos"), popups)}));
  popupLayout->addWidget(new QLabel(QStringLiteral("Os popups só serão executados caso o programa\n"
                                                   "(ou janela) esteja em segundo plano e não esteja \n"
                                                   "escondido via boss key"),
                                    popups));
  layout->addWidget(popups);
  return page;
}

// Makes the button that sits beside a colour edit. Clicking it runs PickColour for that edit, and
// its icon follows whatever the edit's text parses to.
QToolButton* TfSetup::ColourButton(QLineEdit* edit) {
  auto* button = new QToolButton(edit->parentWidget());
  button->setText(QStringLiteral("Cor"));
  button->setToolTip(QStringLiteral("Cor"));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setFixedHeight(edit->sizeHint().height());
  connect(button, &QToolButton::clicked, this, [this, edit] { PickColour(edit); });
  // The button shows the colour the text names; a text that names none shows as such.
  connect(edit, &QLineEdit::textChanged, button, [button](const QString& text) {
    // Texts of up to two characters leave the icon as it was, so partial input such as "#F"
    // doesn't change the swatch yet.
    if (text.size() <= 2) return;
    const std::optional<Rgb> rgb = ParseColourText(text);
    button->setIcon(rgb ? ColourSwatch(QColor(rgb->red, rgb->green, rgb->blue))
                        : ColourSwatch(Qt::transparent, QStringLiteral("?")));
  });
  return button;
}

QToolButton* TfSetup::FileButton(QLineEdit* edit, const QString& filter, int chosenFilter,
                                 std::function<void()> chosen) {
  auto* button = new QToolButton(edit->parentWidget());
  button->setText(QStringLiteral("..."));
  button->setToolTip(QStringLiteral("Escolher arquivo"));
  button->setFixedHeight(edit->sizeHint().height());
  // The filter, index and callback are copied into the lambda, because it runs long after this
  // call returns.
  connect(button, &QToolButton::clicked, this, [this, edit, filter, chosenFilter, chosen = std::move(chosen)] {
    // Modal to the dialog without a nested event loop: the choice arrives as a signal.
    auto* dialog = new QFileDialog(this, QString(), edit->text(), filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Takes the entry at chosenFilter from the ";;"-separated list. An index past the end gives an
    // empty string.
    dialog->selectNameFilter(filter.split(QStringLiteral(";;")).value(chosenFilter));
    // The edit is the connection's context, so the link ends if the edit is destroyed.
    connect(dialog, &QFileDialog::fileSelected, edit, [edit, chosen](const QString& file) {
      edit->setText(file);
      if (chosen) chosen();
    });
    dialog->open();
  });
  return button;
}

// Opens a modal colour dialog that starts at the colour the edit names, if its text parses.
// Cancelling leaves the text alone. Accepting writes the colour's text form, and textChanged then
// refreshes the button's icon.
void TfSetup::PickColour(QLineEdit* edit) {
  QColorDialog dialog(this);
  if (const std::optional<Rgb> rgb = ParseColourText(edit->text()))
    dialog.setCurrentColor(QColor(rgb->red, rgb->green, rgb->blue));
  if (dialog.exec() != QDialog::Accepted) return;
  edit->setText(ColourText(dialog.selectedColor().rgb()));
}

void TfSetup::OpenTransparentWizard() {
  // The picture the wizard wrote becomes the messages' background.
  const std::optional<QString> made = OpenTransparentBackgroundWizard(this);
  // An empty result leaves both fields as they were.
  if (!made) return;
  feBackgroundImg->setText(*made);
  fcbBackgroundPNG->setChecked(true);
}

// Checks the colour fields in the order they were added: page background, sent, received, then
// font. Returns the message for the first one whose text doesn't parse, or an empty string when
// all parse. If the sent-messages text fails, the message quotes that text and "Cor do fundo:
// Mensagens enviadas".
QString TfSetup::InvalidColour() const {
  for (const auto& [edit, caption] : colourEdits_)
    if (!ParseColourText(edit->text()))
      return QStringLiteral("\"%1\" não é uma cor (%2). Escreva # e seis dígitos hexadecimais, como #FFFFFF, ou "
                            "escolha a cor com o botão \"Cor\".")
          .arg(edit->text(), caption);
  return {};
}

}  // namespace zumbio
