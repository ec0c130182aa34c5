// Pictures chosen from files: the folder the picture dialogs start in, and a picture embedded in
// the document as a data: address, so that an article shows it wherever it is read.
#pragma once

#include <QFileDialog>
#include <QString>

namespace vex::client {

// The user's pictures folder; his home folder when he has none.
QString PicturesFolder();

// Asks for a picture file, starting in PicturesFolder(), in the dialog style given; empty when
// cancelled.
QString ChoosePictureFile(QWidget* parent, QFileDialog::Options style);

// The file's content as a data: address of its picture type; empty when it cannot be read or is
// not a picture.
QString EmbeddedPicture(const QString& file);

}  // namespace vex::client
