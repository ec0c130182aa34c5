/*
 * Free helpers for the editor's picture commands. ChoosePictureFile runs a file dialog that starts
 * in PicturesFolder() and returns the chosen path. EmbeddedPicture turns that file's bytes into a
 * base64 data: address. A cancelled choice, an unreadable file or a file that is not a picture
 * each ends as an empty string.
 */
#include "client/helpdesk/htmleditor/picture_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace vex::client {

QString PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // Falls back to the home folder when the platform names no pictures location, or names one that
  // does not exist on disk.
  return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

QString ChoosePictureFile(QWidget* parent, QFileDialog::Options style) {
  QFileDialog dialog(parent, QCoreApplication::translate("vex::client::PictureFiles", "Picture"), PicturesFolder(),
                     "*.jpg *.png *.gif (*.jpg *.png *.gif)");
  dialog.setObjectName("dlgPicture");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOptions(style);
  // value(0) gives an empty string when nothing was selected.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString EmbeddedPicture(const QString& file) {
  QFile picture(file);
  if (!picture.open(QIODevice::ReadOnly)) return {};
  const QByteArray content = picture.readAll();
  const QString type = QMimeDatabase().mimeTypeForFileNameAndData(file, content).name();
  // The type is judged from the name and the content together; SVG is refused even though its type
  // starts with image/.
  if (!type.startsWith("image/") || type.startsWith("image/svg")) return {};
  return "data:" + type + ";base64," + QString::fromLatin1(content.toBase64());
}

}  // namespace vex::client
