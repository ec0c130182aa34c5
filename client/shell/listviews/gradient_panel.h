// A panel painted with the lists' two-colour gradient (left to right, top to bottom, or none),
// with a caption label kept at its right edge: the base of the paging bar and the title panel.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace vex::client {

enum class BackgroundMode { kNone = 0, kGradientHorizontal, kGradientVertical };

class GradientPanel : public QWidget {
  Q_OBJECT

 public:
  explicit GradientPanel(QWidget* parent = nullptr);

  void SetBackgroundMode(BackgroundMode mode);
  void SetGradientColors(QColor begin, QColor end);
  QString RightCaption() const { return caption_->text(); }
  void SetRightCaption(const QString& text);
  void SetRightCaptionFont(const QFont& font);
  // Gap between the caption's right edge and the panel's.
  void SetCaptionOffset(int offset);
  QLabel* Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceCaption();

  BackgroundMode mode_ = BackgroundMode::kGradientHorizontal;
  QColor begin_{166, 201, 240};
  QColor end_{49, 106, 197};
  int caption_offset_ = 5;
  QLabel* caption_;
};

}  // namespace vex::client
