/*
 * Shows the Form3 model as a modal Qt dialog. Line edits, a check box, two lists and two labels
 * acting as buttons are built from the model's controls, and each user action goes to the matching
 * Form3 handler. Refrescar then copies the model's texts, check state, colours and focus back into
 * the widgets. The dialog closes itself from Refrescar once the model says it is no longer open,
 * accepted or rejected according to Confirmado.
 */
#include "view/mail/form3_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "view/colors.h"

namespace miravela {
namespace {

constexpr int kAnchoCampo = 36;  // characters

void Fondo(QLabel* label, Color color) {
  label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; padding: 4px 10px; font-weight: bold; }")
                           .arg(ToQColor(color).name()));
}

}  // namespace

// Refrescar at the end puts the widgets in the model's state, and it needs campos_, auto_,
// aceptar_ and cancelar_ already filled by the two builders.
Form3Dialog::Form3Dialog(Form3& form, std::function<void()> alCambiar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), form_(form), alCambiar_(std::move(alCambiar)) {
  setWindowTitle(QStringLiteral("Miravela - Aviso por E-MAIL"));
  setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(CrearCampos());
  layout->addLayout(CrearBotones());
  Refrescar();
}

QLayout* Form3Dialog::CrearCampos() {
  auto* grid = new QGridLayout;
  for (int i = 0; i < Form3::kCampos; ++i) {
    const auto at = static_cast<std::size_t>(i);
    auto* edit = new QLineEdit(form_.TxtCall[at].Text, this);
    edit->setMaxLength(form_.TxtCall[at].MaxLength);
    // Wide enough that a whole address or subject shows without scrolling.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kAnchoCampo);
    // A non-null PasswordChar makes the field a password field that shows that character.
    if (!form_.TxtCall[at].PasswordChar.isNull()) {
      edit->setEchoMode(QLineEdit::Password);
      edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                              .arg(form_.TxtCall[at].PasswordChar.unicode()));
    }
    edit->installEventFilter(this);
    // textEdited fires only on the user's typing, not on setText. When TxtCall_Change refuses the
    // text, the field is put back to the model's text without raising the signal again.
    connect(edit, &QLineEdit::textEdited, this, [this, i, edit](const QString& text) {
      if (!form_.TxtCall_Change(i, text)) edit->setText(form_.TxtCall[static_cast<std::size_t>(i)].Text);
    });
    connect(edit, &QLineEdit::returnPressed, this, [this, i] {
      if (form_.TxtCall_KeyPress(i, Form3::kTeclaEnter)) Refrescar();
    });
    campos_[at] = edit;
    grid->addWidget(new QLabel(form_.LblCall[at].Caption, this), i, 0);
    grid->addWidget(edit, i, 1);
  }
  auto_ = new QCheckBox(form_.ChkAutoAsunto.Caption, this);
  auto_->setChecked(form_.ChkAutoAsunto.Value != 0);
  connect(auto_, &QCheckBox::clicked, this, [this] {
    form_.ChkAutoAsunto_Click();
    Refrescar();
  });
  grid->addWidget(auto_, 0, 2);

  // The model is captured by reference, so the Form3 must outlive the dialog.
  auto lista = [this](ComboBox& modelo) {
    auto* combo = new QComboBox(this);
    combo->addItems(modelo.List);
    combo->setCurrentIndex(modelo.ListIndex);
    connect(combo, &QComboBox::currentIndexChanged, this, [&modelo](int index) { modelo.ListIndex = index; });
    return combo;
  };
  imagen_ = lista(form_.CboImagen);
  redial_ = lista(form_.CboRedial);
  // Captions 9 and 10 of LblCall label the two lists, in the rows after the kCampos fields.
  grid->addWidget(new QLabel(form_.LblCall[9].Caption, this), Form3::kCampos, 0);
  grid->addWidget(imagen_, Form3::kCampos, 1);
  grid->addWidget(new QLabel(form_.LblCall[10].Caption, this), Form3::kCampos + 1, 0);
  grid->addWidget(redial_, Form3::kCampos + 1, 1);
  return grid;
}

QLabel* Form3Dialog::BotonEtiqueta(int indice) {
  auto* label = new QLabel(form_.LblCall[static_cast<std::size_t>(indice)].Caption, this);
  label->setAlignment(Qt::AlignCenter);
  label->setMouseTracking(true);
  label->setCursor(Qt::PointingHandCursor);
  label->installEventFilter(this);
  return label;
}

QLayout* Form3Dialog::CrearBotones() {
  auto* row = new QHBoxLayout;
  ayuda_ = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(form_.LblAyudaMail.Caption), this);
  connect(ayuda_, &QLabel::linkActivated, this, [this] { form_.LblAyudaMail_Click(); });
  aceptar_ = BotonEtiqueta(Form3::kAceptar);
  cancelar_ = BotonEtiqueta(Form3::kCancelar);
  row->addWidget(ayuda_);
  row->addStretch();
  row->addWidget(aceptar_);
  row->addWidget(cancelar_);
  return row;
}

// A field gaining focus tells the model which field is current. The two label-buttons turn mouse
// events into the model's handlers and consume them. Every other event passes to QDialog.
bool Form3Dialog::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < Form3::kCampos; ++i) {
    if (watched == campos_[static_cast<std::size_t>(i)] && event->type() == QEvent::FocusIn) {
      form_.TxtCall_GotFocus(i);
      if (alCambiar_) alCambiar_();
    }
  }
  const int boton = watched == aceptar_ ? Form3::kAceptar : watched == cancelar_ ? Form3::kCancelar : -1;
  if (boton < 0) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
      form_.LblCall_MouseMove(boton);
      break;
    case QEvent::MouseButtonPress:
      form_.LblCall_MouseDown(boton);
      break;
    case QEvent::MouseButtonRelease: {
      form_.LblCall_MouseUp(boton);
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // A click counts only when the button is released inside the label, so dragging off cancels
      // it. MouseUp is sent either way.
      if (static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) form_.LblCall_Click(boton);
      break;
    }
    default:
      return QDialog::eventFilter(watched, event);
  }
  Refrescar();
  return true;
}

void Form3Dialog::mouseMoveEvent(QMouseEvent* event) {
  form_.Form_MouseMove();
  Refrescar();
  QDialog::mouseMoveEvent(event);
}

// The dialog is sized to its contents, centred on its screen's free area, and the focus goes to
// the field whose index is in Foco.
void Form3Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  adjustSize();
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  campos_[static_cast<std::size_t>(form_.Foco)]->setFocus();
}

// Escape does not close the dialog directly: the model decides, and Refrescar closes it.
void Form3Dialog::reject() {
  form_.Escape();
  Refrescar();
}

void Form3Dialog::Refrescar() {
  for (int i = 0; i < Form3::kCampos; ++i) {
    QLineEdit* edit = campos_[static_cast<std::size_t>(i)];
    const QString& text = form_.TxtCall[static_cast<std::size_t>(i)].Text;
    // Texts are set only when they differ, so a field that already matches keeps its cursor.
    if (edit->text() != text) edit->setText(text);
  }
  auto_->setChecked(form_.ChkAutoAsunto.Value != 0);
  if (aceptar_) Fondo(aceptar_, form_.LblCall[Form3::kAceptar].BackColor);
  if (cancelar_) Fondo(cancelar_, form_.LblCall[Form3::kCancelar].BackColor);
  QLineEdit* foco = campos_[static_cast<std::size_t>(form_.Foco)];
  if (isVisible() && !foco->hasFocus()) foco->setFocus();
  if (alCambiar_) alCambiar_();
  // isVisible keeps the call from the constructor, before exec shows the dialog, from ending it.
  if (!form_.Abierto && isVisible()) done(form_.Confirmado ? Accepted : Rejected);
}

// Blocks until the dialog ends. Each call builds a fresh dialog over the same model.
void QtVentanaForm3::MostrarModal(Form3& form) {
  Form3Dialog dialog(form, alCambiar_, parent_);
  dialog.exec();
}

}  // namespace miravela
