/*
 * A bold, centred label over the picture that copies a model Control's caption, colours and
 * visibility on each Refresh and lets mouse clicks pass through.
 */
#include "view/watch/warning_label.h"

#include "view/colors.h"

namespace miravela {

WarningLabel::WarningLabel(const Control& control, const QString& name, QWidget* parent)
    : QLabel(parent), control_(control) {
  setObjectName(name);
  setAlignment(Qt::AlignCenter);
  QFont f = font();
  f.setBold(true);
  f.setPixelSize(14);
  setFont(f);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void WarningLabel::Refresh() {
  if (text() != control_.Caption) setText(control_.Caption);
  FijarEstilo(this, QStringLiteral("background: %1; color: %2; padding: 2px 6px;")
                        .arg(ToQColor(control_.BackColor).name(), ToQColor(control_.ForeColor).name()));
  // isHidden() equal to Visible means the label and the model disagree; only then is the label
  // shown or hidden, resized to its text and raised above its siblings.
  if (isHidden() == control_.Visible) {
    setVisible(control_.Visible);
    adjustSize();
    raise();
  }
}

}  // namespace miravela
