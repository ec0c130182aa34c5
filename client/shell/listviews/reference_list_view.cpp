/*
 * Fills the list from a references table and turns a double click into a request to open the
 * referenced record. Reload rebuilds items_ and tags each entry with its index in items_ under
 * Qt::UserRole. The double-click handler reads that index back to find the ReferenceItem, emits
 * OpenReference with it, and calls Open with its type and id when openers are set.
 */
#include "client/shell/listviews/reference_list_view.h"

#include <QMouseEvent>
#include <QStyle>

namespace vex::client {

namespace {

// The images of the kinds, by image index.
QIcon KindIcon(const QStyle* style, int index) {
  static constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_DriveNetIcon,
                                                      QStyle::SP_ComputerIcon, QStyle::SP_DriveHDIcon,
                                                      QStyle::SP_FileDialogDetailedView};
  // An index outside 0 to 4, such as -1 from a kind with no image, gives an empty icon instead of
  // reading past the table.
  return index >= 0 && index < 5 ? style->standardIcon(kIcons[index]) : QIcon();
}

}  // namespace

ReferenceListView::ReferenceListView(std::string item_type, QWidget* parent)
    : QListWidget(parent), item_type_(std::move(item_type)) {
  setIconSize(QSize(16, 16));
}

void ReferenceListView::Reload(const data::ClientTable* references) {
  clear();
  items_ = references == nullptr ? std::vector<ReferenceItem>{} : ReferenceItems(*references, item_type_);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto* entry = new QListWidgetItem(KindIcon(style(), images_.IndexOf(items_[i].ref_type)),
                                      QString::fromStdString(items_[i].caption), this);
    // The entry's position in items_ is stored so a double click can find its ReferenceItem.
    // clear() and the refill of items_ always happen together, so the stored indexes stay in step.
    entry->setData(Qt::UserRole, static_cast<int>(i));
  }
}

void ReferenceListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  const QListWidgetItem* entry = itemAt(event->position().toPoint());
  // A double click on empty space has no entry under it: nothing is signalled or opened.
  if (entry == nullptr) return;
  const ReferenceItem& item = items_.at(static_cast<std::size_t>(entry->data(Qt::UserRole).toInt()));
  emit OpenReference(item);
  if (openers_ != nullptr) openers_->Open(item.ref_type, item.ref_id);
}

}  // namespace vex::client
