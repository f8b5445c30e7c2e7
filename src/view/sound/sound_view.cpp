/*
 * Mirrors the sound subsystem's alarm-sound combo and sound-effects file list as Qt widgets. A
 * user choice, an opening popup or a mouse move writes into the model, calls the model handler and
 * raises the widget's Cambiado. SoundView ties both widgets' Cambiado to one handler, which
 * refreshes both lists from the model and then raises its own Cambiado. Refresh rebuilds the items
 * only when their texts differ from the model's list.
 */
#include "view/sound/sound_view.h"

#include "view/colors.h"

namespace miravela {
namespace {

// An unset callback is skipped, so the widgets work before SoundView connects them.
void Raise(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

AlarmSoundList::AlarmSoundList(AlarmasSonido& alarmas, QWidget* parent) : QComboBox(parent), alarmas_(alarmas) {
  setObjectName("CboAlarma");
  // qOverload picks the int form of activated, which fires only on the user's choice.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    alarmas_.CboAlarma.ListIndex = index;
    Raise(Cambiado);
  });
}

void AlarmSoundList::showPopup() {
  // The model's drop-down handler runs and the view is refreshed before the popup opens, so the
  // popup shows the list as the model left it.
  alarmas_.CboAlarma_DropDown();
  Raise(Cambiado);
  QComboBox::showPopup();
}

void AlarmSoundList::Refresh() {
  const ComboBox& cbo = alarmas_.CboAlarma;
  QStringList shown;
  for (int i = 0; i < count(); ++i) shown << itemText(i);
  if (shown != cbo.List) {
    clear();
    addItems(cbo.List);
  }
  if (currentIndex() != cbo.ListIndex) setCurrentIndex(cbo.ListIndex);
  FijarEstilo(this, QStringLiteral("QComboBox { background: %1; }").arg(ToQColor(cbo.BackColor).name()));
  setVisible(cbo.Visible);
}

EffectsList::EffectsList(EfectosSonido& efectos, QWidget* parent) : QListWidget(parent), efectos_(efectos) {
  setObjectName("FilEfectoSonido");
  // With tracking on, every pointer move over the list reaches the model, not only moves with a
  // button held.
  setMouseTracking(true);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    efectos_.FilEfectoSonido.ListIndex = row(item);
    efectos_.FilEfectoSonido_Click();
    Raise(Cambiado);
  });
}

void EffectsList::mouseMoveEvent(QMouseEvent* event) {
  efectos_.FilEfectoSonido_MouseMove();
  Raise(Cambiado);
  QListWidget::mouseMoveEvent(event);
}

void EffectsList::Refresh() {
  const ListaArchivos& lista = efectos_.FilEfectoSonido;
  QStringList shown;
  for (int i = 0; i < count(); ++i) shown << item(i)->text();
  if (shown != lista.List) {
    clear();
    addItems(lista.List);
  }
  if (currentRow() != lista.ListIndex) setCurrentRow(lista.ListIndex);
  setVisible(lista.Visible);
}

SoundView::SoundView(SubsistemaSonido& sonido, QWidget* window) : QObject(window) {
  alarmas_ = new AlarmSoundList(sonido.alarmas, window);
  efectos_ = new EffectsList(sonido.efectos, window);
  // No taller than the preview it stands beside.
  efectos_->setMaximumHeight(244);
  efectos_->setMinimumWidth(140);
  // Both widgets share one handler, so a change from either one redraws both lists.
  for (auto* cambiado : {&alarmas_->Cambiado, &efectos_->Cambiado}) {
    *cambiado = [this] {
      Refresh();
      Raise(Cambiado);
    };
  }
}

void SoundView::Refresh() {
  alarmas_->Refresh();
  efectos_->Refresh();
}

}  // namespace miravela
