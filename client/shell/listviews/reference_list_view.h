// The references of an item as a list of captions with one small image per kind of item; a double
// click on an entry opens the referenced record through the openers.
#pragma once

#include <QListWidget>

#include "client/shell/lists/reference_items.h"
#include "client/shell/lists/reference_openers.h"

namespace vex::client {

class ReferenceListView : public QListWidget {
  Q_OBJECT

 public:
  // `item_type` is the type of the item that owns the references; they are not listed.
  explicit ReferenceListView(std::string item_type, QWidget* parent = nullptr);

  // The openers outlive the view; none: double clicks only signal.
  void SetOpeners(ReferenceOpeners* openers) { openers_ = openers; }
  ReferenceImageIndexes& ImageIndexes() { return images_; }

  // The entries from the references table; a closed table empties the list.
  void Reload(const data::ClientTable* references);
  const std::vector<ReferenceItem>& Items() const { return items_; }

 signals:
  void OpenReference(const ReferenceItem& item);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::string item_type_;
  ReferenceOpeners* openers_ = nullptr;
  ReferenceImageIndexes images_;
  std::vector<ReferenceItem> items_;
};

}  // namespace vex::client
