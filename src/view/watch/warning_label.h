#pragma once
// A warning of the model drawn over the picture ("DISCO LLENO"): its text, colours and
// visibility are the model control's.
#include <QLabel>

#include "base/control.h"

namespace miravela {

class WarningLabel : public QLabel {
 public:
  WarningLabel(const Control& control, const QString& name, QWidget* parent);
  void Refresh();

 private:
  const Control& control_;
};

}  // namespace miravela
