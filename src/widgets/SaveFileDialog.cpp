/*
 * Asks for a file name with Qt's file dialog, whose file list passes through a proxy model that
 * rewrites the date text.
 */
#include "widgets/SaveFileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace tovak::widgets {

namespace {
// The list's date column in the fixed form; the other columns as the file system model has them.
class FixedTimes : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    // Column 3 is the date column of QFileSystemModel. Other columns and roles go to the base
    // class unchanged.
    if (role == Qt::DisplayRole && index.column() == 3) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
        return files->lastModified(mapToSource(index)).toString(QString::fromLatin1(SaveDialogTimeFormat));
    }
    return QIdentityProxyModel::data(index, role);
  }
};
}  // namespace

QString askSaveFileName(QWidget* parent, const QString& proposed, const QString& filter, const QString& defaultSuffix) {
  QFileDialog dialog(parent, QString(), proposed, filter);
  dialog.setObjectName(QStringLiteral("saveFileDialog"));
  // A native dialog draws its own list and would not use the proxy model set below.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // The dialog makes its file system model the proxy's source, and as parent it deletes the proxy.
  dialog.setProxyModel(new FixedTimes(&dialog));
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace tovak::widgets
