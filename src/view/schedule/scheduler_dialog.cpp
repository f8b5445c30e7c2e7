/*
 * Shows the scheduler model Form2 as a modal Qt dialog: one row per scheduled function holds a
 * check box and two time pairs of lists, followed by the storage field and the accept and cancel
 * buttons. Each widget writes the user's choice into the model and calls the matching model
 * handler. Most handlers then call Refresh, which copies the model back into every widget and ends
 * the dialog with accept or reject once the model reports a result. Keys typed into the storage
 * field pass through the model before the field sees them, and Mostrar runs the dialog and then
 * unloads the model.
 */
#include "view/schedule/scheduler_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "view/colors.h"

namespace miravela {

namespace {

// A list that reports being opened, so the model can give its hint.
class HintList : public QComboBox {
 public:
  // The callback is held for the list's lifetime and runs on every opening, before the popup
  // appears.
  HintList(std::function<void()> opened, QWidget* parent) : QComboBox(parent), opened_(std::move(opened)) {}
  void showPopup() override {
    opened_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> opened_;
};

// Turns a model colour into a style-sheet rule, using the #rrggbb form that QColor::name gives.
QString Background(Color c) { return QStringLiteral("background: %1;").arg(ToQColor(c).name()); }

}  // namespace

SchedulerDialog::SchedulerDialog(Form2& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(model_.Caption);
  auto* grid = new QGridLayout(this);
  for (int k = 0; k < kFuncionesProgramadas; ++k) {
    auto* box = new QCheckBox(model_.ChkFuncion[k].Caption, this);
    boxes_[k] = box;
    // clicked fires only for the user's click, not for setChecked, so the Refresh below does not
    // trigger this handler again.
    connect(box, &QCheckBox::clicked, this, [this, k](bool checked) {
      model_.ChkFuncion[k].Value = checked ? 1 : 0;
      model_.ChkFuncion_Click(k);
      Refresh();
    });
    grid->addWidget(box, k, 0);
    for (int pair = 0; pair < 2; ++pair) {
      auto* time = new QHBoxLayout;
      // Function k owns lists 4k to 4k+3, two per time pair, matching the indices of
      // model_.CboHora: for k = 2 the first pair is lists 8 and 9 and the second is 10 and 11.
      time->addWidget(MakeList(4 * k + 2 * pair));
      time->addWidget(new QLabel(QStringLiteral(":"), this));
      time->addWidget(MakeList(4 * k + 2 * pair + 1));
      grid->addLayout(time, k, 1 + pair);
    }
  }
  // The storage row comes right after the last function row, and the buttons take the row after it
  // across all three columns.
  grid->addWidget(new QLabel(model_.LblStorage.Caption, this), kFuncionesProgramadas, 0);
  storage_ = new QLineEdit(this);
  storage_->setMaxLength(model_.TxtStorage.MaxLength);
  // The filter lets eventFilter see the field's focus and key events before the field handles
  // them.
  storage_->installEventFilter(this);
  // textEdited is not raised by setText, so restoring the model's text when the model refuses the
  // edit does not re-enter this handler.
  connect(storage_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!model_.TxtStorage_Change(text)) storage_->setText(model_.TxtStorage.Text);
  });
  grid->addWidget(storage_, kFuncionesProgramadas, 1);

  accept_ = new QPushButton(model_.Aceptar.Caption, this);
  cancel_ = new QPushButton(model_.Cancelar.Caption, this);
  // Without auto-default, Enter presses neither button; the storage field's Enter goes to the
  // model through eventFilter instead.
  accept_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(accept_, &QPushButton::clicked, this, [this] {
    model_.Aceptar_Click();
    Refresh();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    model_.Cancelar_Click();
    Refresh();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, kFuncionesProgramadas + 1, 0, 1, 3);
  // The keyboard starts at the first box, as the storage field's Enter returns to it.
  boxes_[kFuncionCamara]->setFocus();
  // Shows the model's starting values before the dialog is first drawn.
  Refresh();
}

QComboBox* SchedulerDialog::MakeList(int i) {
  auto* list = new HintList([this, i] { model_.CboHora_DropDown(i); }, this);
  list->addItems(model_.CboHora[i].List);
  list->setToolTip(Form2::AyudaLista(i));
  // Only the selection is stored here; no model handler runs and the dialog is not refreshed.
  connect(list, &QComboBox::activated, this, [this, i](int index) { model_.CboHora[i].ListIndex = index; });
  lists_[i] = list;
  return list;
}

void SchedulerDialog::Refresh() {
  // Any value other than 1 shows as unchecked.
  for (int k = 0; k < kFuncionesProgramadas; ++k) boxes_[k]->setChecked(model_.ChkFuncion[k].Value == 1);
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const ComboBox& m = model_.CboHora[i];
    lists_[i]->setCurrentIndex(m.ListIndex);
    lists_[i]->setEnabled(m.Enabled);
    lists_[i]->setStyleSheet(Background(m.BackColor));
  }
  // Setting the text only when it differs keeps the cursor and selection of a field the user is
  // typing in.
  if (storage_->text() != model_.TxtStorage.Text) storage_->setText(model_.TxtStorage.Text);
  // The result is read after the widgets are synced; accept or reject ends the exec loop in
  // Mostrar.
  if (model_.Resultado() == Form2::Cierre::Aceptado) accept();
  if (model_.Resultado() == Form2::Cierre::Cancelado) reject();
}

void SchedulerDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape goes to the model instead of QDialog's default, which would reject; the dialog closes
    // only if Refresh then finds a result.
    model_.Form_KeyPress(kTeclaEscape);
    Refresh();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SchedulerDialog::closeEvent(QCloseEvent* event) {
  // The model hears of the close before the window goes away; Mostrar also calls Form_Unload once
  // exec returns.
  model_.Form_Unload();
  QDialog::closeEvent(event);
}

// The storage field's keys: the model decides which characters reach the field.
bool SchedulerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == storage_ && event->type() == QEvent::FocusIn) {
    model_.TxtStorage_GotFocus();
    // Queued, so the selection is made after the field has finished handling its own focus event.
    QMetaObject::invokeMethod(storage_, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  if (watched == storage_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A value of 0 means the model does not handle the key. Enter and Backspace map to the model's
    // key codes, and printable ASCII 32 to 126 maps to itself, so typing 'a' gives 97.
    int ascii = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
      ascii = kTeclaIntro;
    else if (key->key() == Qt::Key_Backspace)
      ascii = kTeclaRetroceso;
    else if (key->key() == Qt::Key_Escape)
      return false;  // the dialog's own key
    else if (key->text().size() == 1 && key->text()[0].unicode() >= 32 && key->text()[0].unicode() < 127)
      ascii = key->text()[0].unicode();
    if (ascii == 0) return false;  // moving keys and deletion are the field's own
    // A nonzero result lets the key reach the field; returning true from the filter swallows it.
    const bool passed = model_.TxtStorage_KeyPress(ascii) != 0;
    // The model may move its focus to the camera box, as on Enter, and the Qt focus follows it.
    if (model_.Foco == &model_.ChkFuncion[kFuncionCamara]) boxes_[kFuncionCamara]->setFocus();
    return !passed;
  }
  return QDialog::eventFilter(watched, event);
}

void QtDialogoProgramador::Mostrar(Form2& dialogo) {
  // The dialog lives only for the modal exec, while the model outlives it.
  SchedulerDialog dialog(dialogo, parent_);
  dialog.exec();
  dialogo.Form_Unload();  // closed any way the model did not see counts as cancelled
}

}  // namespace miravela
