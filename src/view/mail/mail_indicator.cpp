/*
 * Draws an envelope icon that follows the model's ImgMail control. Refresh copies its Visible flag
 * and keeps the icon above its siblings while shown, and paintEvent draws the envelope with a
 * V-shaped flap. Mouse events pass through to the widget beneath.
 */
#include "view/mail/mail_indicator.h"

#include <QPainter>

namespace miravela {

MailIndicator::MailIndicator(const Control& imgMail, QWidget* parent) : QWidget(parent), imgMail_(imgMail) {
  setObjectName("ImgMail");
  setFixedSize(30, 22);
  setToolTip(QString::fromUtf8("Enviando aviso por E-MAIL"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setVisible(imgMail_.Visible);
}

void MailIndicator::Refresh() {
  if (isVisible() != imgMail_.Visible) setVisible(imgMail_.Visible);
  if (isVisible()) raise();
}

void MailIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF sobre = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
  p.setBrush(QColor(0xFF, 0xF4, 0xC0));
  p.drawRoundedRect(sobre, 2, 2);
  // The flap.
  p.drawPolyline(
      QPolygonF({sobre.topLeft(), QPointF(sobre.center().x(), sobre.top() + sobre.height() * 0.6), sobre.topRight()}));
}

}  // namespace miravela
