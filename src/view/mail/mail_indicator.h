#pragma once
// The mail indicator ImgMail: a small envelope over the corner of the preview, shown
// while an alert is on its way to the server.
#include <QWidget>

#include "base/control.h"

namespace miravela {

class MailIndicator : public QWidget {
  Q_OBJECT
 public:
  MailIndicator(const Control& imgMail, QWidget* parent);
  // Follows the model's control: shown while a send is under way.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Control& imgMail_;
};

}  // namespace miravela
