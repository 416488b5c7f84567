#include "finestra_file.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <memory>

namespace brivanto {

namespace {

constexpr int colonnaNome = 0;
constexpr int colonnaDimensione = 1;
constexpr int colonnaTipo = 2;
constexpr int colonnaData = 3;

// The dialog's list of files with the size, the type of a folder and the
// date of change as an Italian reads them ("4,88 KiB", "Cartella",
// "17/12/26 09:30"): Qt writes sizes and dates in the system's language,
// and names a folder "Folder" in every language.
class FileInItaliano final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& indice, int ruolo) const override {
    const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int colonna = indice.column();
    if (ruolo != Qt::DisplayRole || !file || colonna == colonnaNome) return QIdentityProxyModel::data(indice, ruolo);
    const QModelIndex origine = mapToSource(indice);
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    if (colonna == colonnaData) return italiano.toString(file->lastModified(origine), QLocale::ShortFormat);
    if (colonna == colonnaTipo) return tipo(*file, origine);
    if (colonna != colonnaDimensione || file->isDir(origine)) return QIdentityProxyModel::data(indice, ruolo);
    return italiano.formattedDataSize(file->size(origine));
  }

 private:
  // A file's type is the name of its kind, which follows the Italian
  // locale; what is no file has one of these.
  static QVariant tipo(const QFileSystemModel& file, const QModelIndex& origine) {
    const QFileInfo info = file.fileInfo(origine);
    if (info.isDir()) return QStringLiteral("Cartella");
    if (info.isFile()) return file.data(origine, Qt::DisplayRole);
    return info.isSymLink() ? QStringLiteral("Collegamento") : QStringLiteral("Sconosciuto");
  }
};

// Size, type and date as wide as what they show and their heading, at any
// font: the widths a user left in an earlier dialog, which Qt keeps and
// restores, or Qt's own guess could cut them. The name keeps its width.
QTreeView* colonneIntere(QFileDialog& finestra) {
  auto* dettagli = finestra.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!dettagli) return nullptr;
  QHeaderView* testa = dettagli->header();
  testa->setStretchLastSection(false);
  for (const int colonna : {colonnaDimensione, colonnaTipo, colonnaData})
    testa->setSectionResizeMode(colonna, QHeaderView::ResizeToContents);
  return dettagli;
}

// Once the first folder is listed the dialog widens, within the screen, as
// far as its columns need: a narrow one would hide them past its edge.
void allargaAlPrimoElenco(QFileDialog& finestra, QTreeView* dettagli) {
  auto* file = finestra.findChild<QFileSystemModel*>();
  if (!file) return;
  auto elencata = std::make_shared<QMetaObject::Connection>();
  *elencata = QObject::connect(file, &QFileSystemModel::directoryLoaded, &finestra, [&finestra, dettagli, elencata] {
    QObject::disconnect(*elencata);
    const QAbstractItemView* celle = dettagli;
    const QHeaderView* testa = dettagli->header();
    int larghezza = testa->sectionSize(colonnaNome);
    for (const int colonna : {colonnaDimensione, colonnaTipo, colonnaData})
      larghezza += std::max(testa->sectionSizeHint(colonna), celle->sizeHintForColumn(colonna));
    const int manca = larghezza - dettagli->viewport()->width();
    if (manca <= 0) return;
    const int cornice = finestra.frameGeometry().width() - finestra.width();
    const int schermo = finestra.screen() ? finestra.screen()->availableGeometry().width() - cornice : 0;
    finestra.resize(std::max(finestra.width(), std::min(finestra.width() + manca, schermo)), finestra.height());
  });
}

QString scelto(QFileDialog& finestra) {
  preparaFinestraFile(finestra);
  return finestra.exec() == QDialog::Accepted ? finestra.selectedFiles().value(0) : QString();
}

}  // namespace

void preparaFinestraFile(QFileDialog& finestra) {
  // A dialog of the desktop would speak the desktop's language, and takes
  // no list of our own.
  finestra.setOption(QFileDialog::DontUseNativeDialog);
  finestra.setProxyModel(new FileInItaliano(&finestra));
  if (QTreeView* dettagli = colonneIntere(finestra)) allargaAlPrimoElenco(finestra, dettagli);
}

QString scegliCartella(QWidget* genitore, const QString& titolo, const QString& iniziale) {
  QFileDialog finestra(genitore, titolo, iniziale);
  finestra.setFileMode(QFileDialog::Directory);
  finestra.setOption(QFileDialog::ShowDirsOnly);
  return scelto(finestra);
}

QString scegliFile(QWidget* genitore, const QString& titolo, const QString& iniziale, const QString& filtro) {
  QFileDialog finestra(genitore, titolo, iniziale, filtro);
  finestra.setFileMode(QFileDialog::ExistingFile);
  return scelto(finestra);
}

}  // namespace brivanto
