/*
 * Builds the about dialog entirely in its constructor: a header row with the logo beside a column
 * of text labels, then a table of the shipped libraries, a note on where their licence texts are
 * kept, and an OK button that accepts the dialog. The licence label's link is opened through the
 * desktop opener, not by the label itself. Widgets that callers reach are given object names and
 * kept in members. The other widgets are local children owned by the dialog.
 */
#include "media/TfSobre106.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "media/ShippedLibraries.h"
#include "platform/DesktopOpener.h"
#include "uisupport/ProgramIcons.h"

namespace zumbio {

TfSobre106::TfSobre106(const QUrl& licencePage, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfSobre106"));
  setWindowTitle(QStringLiteral("Sobre o Zumbio"));

  imLogo = new QLabel(this);
  imLogo->setObjectName(QStringLiteral("imLogo"));
  imLogo->setPixmap(Logo());
  imLogo->setAlignment(Qt::AlignTop);

  auto* title = new QLabel(QStringLiteral("<b>Zumbio</b> 1.12"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  title->setFont(big);
  lVersao = new QLabel(QStringLiteral("Versão %1 para Linux").arg(QStringLiteral(ZUMBIO_VERSION)), this);
  lVersao->setObjectName(QStringLiteral("lVersao"));
  auto* what = new QLabel(QStringLiteral("Cliente de bate-papo para as salas do Bate-papo UOL, do Bate-papo UOL - "
                                         "Clássico e do Bate-papo BOL: várias salas ao mesmo tempo, filtros contra "
                                         "flood e spam, listas de amigos e lista negra, modo ausente e alertas."),
                          this);
  what->setWordWrap(true);
  lLicenca = new QLabel(QStringLiteral("Licença do programa: GNU GPL, versão 3 ou posterior "
                                       "(<a href=\"%1\">Licença de uso</a>)")
                            .arg(licencePage.toString(QUrl::FullyEncoded).toHtmlEscaped()),
                        this);
  lLicenca->setObjectName(QStringLiteral("lLicenca"));
  lLicenca->setTextFormat(Qt::RichText);
  // The label does not open links itself, so a click reaches this lambda through linkActivated
  // with the href text.
  connect(lLicenca, &QLabel::linkActivated, this, [](const QString& link) { OpenUrl(QUrl(link)); });
  auto* own = new QLabel(QStringLiteral("Todas as figuras e sons são do próprio Zumbio."), this);
  own->setWordWrap(true);

  auto* texts = new QVBoxLayout;
  for (QWidget* line : std::initializer_list<QWidget*>{title, lVersao, what, lLicenca, own}) texts->addWidget(line);
  // The stretch below the text lines keeps them packed at the top when the logo is taller than
  // they are.
  texts->addStretch(1);
  auto* head = new QHBoxLayout;
  head->addWidget(imLogo, 0, Qt::AlignTop);
  head->addLayout(texts, 1);

  lvBibliotecas = new QTreeWidget(this);
  lvBibliotecas->setObjectName(QStringLiteral("lvBibliotecas"));
  lvBibliotecas->setHeaderLabels({QStringLiteral("Biblioteca"), QStringLiteral("Versão"), QStringLiteral("Licença")});
  lvBibliotecas->setRootIsDecorated(false);
  lvBibliotecas->setSelectionMode(QAbstractItemView::NoSelection);
  // There is one row per entry of ShippedLibraries, in its order. An empty list leaves only the
  // header.
  for (const ShippedLibrary& library : ShippedLibraries())
    new QTreeWidgetItem(lvBibliotecas, {library.name, library.version, library.licence});
  // Columns are sized after every row exists, so the widest name, version or licence sets each
  // width.
  for (int column = 0; column < lvBibliotecas->columnCount(); ++column) lvBibliotecas->resizeColumnToContents(column);
  auto* where = new QLabel(QStringLiteral("Os textos completos das licenças acompanham cada biblioteca "
                                          "(no Debian, em /usr/share/doc/PACOTE/copyright)."),
                           this);
  where->setTextFormat(Qt::PlainText);
  where->setWordWrap(true);

  btOk = new QPushButton(QStringLiteral("OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btOk);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(new QLabel(QStringLiteral("Bibliotecas usadas:"), this));
  // Stretch factor 1 gives the library table all the spare height when the dialog grows.
  layout->addWidget(lvBibliotecas, 1);
  layout->addWidget(where);
  layout->addLayout(buttons);
  resize(560, 480);
}

}  // namespace zumbio
