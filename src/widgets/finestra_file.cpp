#include "finestra_file.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace brivanto {

namespace {

constexpr int colonnaDimensione = 1;
constexpr int colonnaData = 3;

// The dialog's list of files with the size and the date of change as an
// Italian reads them ("4,88 KiB", "17/12/26 09:30").
class FileInItaliano final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& indice, int ruolo) const override {
    const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int colonna = indice.column();
    if (ruolo != Qt::DisplayRole || !file || (colonna != colonnaDimensione && colonna != colonnaData))
      return QIdentityProxyModel::data(indice, ruolo);
    const QModelIndex origine = mapToSource(indice);
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    if (colonna == colonnaData) return italiano.toString(file->lastModified(origine), QLocale::ShortFormat);
    if (file->isDir(origine)) return QIdentityProxyModel::data(indice, ruolo);
    return italiano.formattedDataSize(file->size(origine));
  }
};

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
