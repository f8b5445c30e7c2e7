/*
 * Builds the main window's widgets over a Form1 model and keeps them in step with it. SetModel
 * builds the rows once, and Refresh makes each view re-read the model; a 100 ms timer and each
 * user action call Refresh. Keys from any widget of the window, mouse moves, window moves, state
 * changes and close requests go to the model's handlers. Position and height live in the model in
 * twips and are converted with the screen's logical DPI. Refresh does nothing until SetModel has
 * run.
 */
#include "view/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "alarm/mail/aviso_email.h"
#include "base/twips.h"
#include "panel/codigo_tecla.h"
#include "view/button_widget.h"
#include "view/colors.h"
#include "view/detect/preview_widget.h"
#include "view/mail/mail_indicator.h"
#include "view/panel/panel_controls.h"
#include "view/panel/panel_widgets.h"
#include "view/sensors/mode_button.h"
#include "view/sensors/sensors_view.h"
#include "view/sound/sound_view.h"
#include "view/watch/warning_label.h"

namespace miravela {

namespace {
// Shown on a button whose drawing could not be loaded.
const char* const kGlyphs[ButtonBar::kBotones] = {"CAM", "IMG", "CFG", "ALR", "ALR", "PRG", "@",   "ZNA",
                                                  "C1",  "C2",  "C3",  "C4",  "C5",  "NUB", "SND", "OBJ"};
constexpr int kMargen = 8;
constexpr int kSeparacion = 4;
// The camera list width and the window width follow this size.
constexpr QSize kPreview(324, 244);
// Beside the picture: wide enough for the suspend and size buttons, and with the
// picture as wide as the bar of a main program with its three companion cameras.
constexpr int kAnchoLateral = 136;
}  // namespace

// The 324 x 244 preview; while no camera is connected it shows the placeholder.
class PreviewArea : public QWidget {
 public:
  explicit PreviewArea(QWidget* parent) : QWidget(parent) {
    setFixedSize(kPreview);
    setObjectName("Picture3");
    setMouseTracking(true);
  }
  Form1* model = nullptr;

  // Repaints only when the camera button's pressed state flips, so the 100 ms refresh does not
  // redraw the placeholder each time.
  void Refresh() {
    setVisible(model->pictures.Picture3.Visible);
    if (conectada_ == model->Botones.Pulsado(kBotonCamara)) return;
    conectada_ = !conectada_;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    // Over a connected camera (suspended, or being configured) the picture stays dark:
    // the camera is not gone, and the suspension banner sits in the middle.
    if (conectada_) return;
    // Picture3: the resting picture of a disconnected camera.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawRoundedRect(QRect(112, 82, 80, 56), 8, 8);
    p.drawPolygon(QPolygon({QPoint(190, 98), QPoint(214, 86), QPoint(214, 134), QPoint(190, 122)}));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPoint(152, 110), 16, 16);
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 150, width(), 30), Qt::AlignCenter, QString::fromUtf8("CÁMARA DESCONECTADA"));
  }
  // A move over the picture calls EsconderBotones, as a move over the window itself does.
  void mouseMoveEvent(QMouseEvent*) override {
    if (model) model->Botones.EsconderBotones();
  }

 private:
  bool conectada_ = false;
};

// The timer is parented to the window, so it stops with it.
MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  auto* refresher = new QTimer(this);
  connect(refresher, &QTimer::timeout, this, &MainWindow::Refresh);
  refresher->start(100);
  // The window sees every key first, whichever of its controls has the focus.
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::SetModel(Form1* model) {
  model_ = model;
  // A switch the model makes on its own (the scheduler) shows at once.
  model->Repintar = [this] {
    Refresh();
    update();
  };
  // Order matters. BuildPictureRow creates panel_, which the help line, the bar row and the
  // expanded part use. BuildListRow creates sound_, which BuildExpandedPart reads.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
  layout->setSpacing(kSeparacion);
  layout->addLayout(BuildPictureRow());
  layout->addLayout(BuildListRow());
  layout->addWidget(panel_->ayuda);
  layout->addLayout(BuildBar());
  expanded_ = BuildExpandedPart();
  layout->addWidget(expanded_);
  layout->addStretch(1);
  // Margins on both sides and between picture and side column: 3*8 + 324 + 136 = 484 pixels.
  setFixedWidth(3 * kMargen + kPreview.width() + kAnchoLateral);
  Refresh();
}

// The picture, and beside it the controls that stay in both window modes.
QLayout* MainWindow::BuildPictureRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(kMargen);
  previewHolder_ = new QWidget(this);
  previewHolder_->setFixedSize(kPreview);
  row->addWidget(previewHolder_, 0, Qt::AlignTop);
  // The live picture is lowered under the placeholder, which covers it while Picture3 is visible.
  preview_ = new PreviewArea(previewHolder_);
  preview_->model = model_;
  live_ = new PreviewWidget(model_->pictures.Picture1, &model_->zona(), &model_->seguimiento(), previewHolder_);
  live_->OnPictureMouseMove = [this] { model_->Botones.EsconderBotones(); };
  live_->lower();
  // The envelope sits over the picture's top-right corner while a mail is on its way.
  mail_ = new MailIndicator(model_->aviso().ImgMail, previewHolder_);
  // 6 pixels in from the top-right corner: x = 324 - 30 - 6 = 288.
  mail_->move(previewHolder_->width() - mail_->width() - 6, 6);
  diskFull_ = new WarningLabel(model_->LblDiscoLleno, "LblDiscoLleno", previewHolder_);
  diskFull_->move(6, 6);

  Form1* m = model_;
  Control& ayuda = m->Botones.LblAyuda;
  // The lambdas hold the model pointer and the help label by reference, so the Form1 must outlive
  // the window.
  panel_ = std::make_unique<PanelControls>(
      ModelosPanel{
          .botones = m->Botones,
          .suspension = m->suspension(),
          .ventana = m->ventana(),
          .txtSensor = m->TxtSensor,
          .imgRec = m->grabador().ImgRec,
          .lblReverse = m->seguimiento().LblReverse,
          .zonaActiva = [m] { return m->zona().Activa(); },
          .limpiarZona = [m] { m->zona().ImgLimpiarZona_Click(); },
          .moverLimpiarZona = [m, &ayuda] { m->zona().ImgLimpiarZona_MouseMove(ayuda); },
          .invertirAlarma = [m] { m->seguimiento().ImgReverse_Click(); },
          .moverInvertirAlarma = [m, &ayuda] { m->seguimiento().ImgReverse_MouseMove(ayuda); },
          .cambiado = [this] { Refresh(); },
      },
      this, previewHolder_);

  auto* lateral = new QWidget(this);
  lateral->setFixedWidth(kAnchoLateral);
  lateral->setMouseTracking(true);
  auto* side = new QVBoxLayout(lateral);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(6);
  auto* modes = new QHBoxLayout();
  modes->setSpacing(kSeparacion);
  modes->addWidget(panel_->suspender, 1);
  modes->addWidget(panel_->ventana);
  side->addLayout(modes);
  auto* zone = new QHBoxLayout();
  zone->setSpacing(kSeparacion);
  zone->addWidget(panel_->limpiarZona);
  zone->addWidget(panel_->invertirAlarma);
  zone->addWidget(panel_->lblReverse);
  zone->addStretch(1);
  side->addLayout(zone);
  // Room below for the indicators of other parts (mail, a full disk).
  side->addStretch(1);
  side->addWidget(panel_->ayudaCam, 0, Qt::AlignRight);
  row->addWidget(lateral);
  return row;
}

// The camera list; the alarm-sound list takes the room beside it.
QLayout* MainWindow::BuildListRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(kMargen);
  cameras_ = new CameraList(this);
  cameras_->setObjectName("CboDriver");
  cameras_->setFixedWidth(kPreview.width());
  cameras_->model = model_;
  sound_ = new SoundView(model_->sonido(), this);
  sound_->Cambiado = [this] { Refresh(); };
  // activated fires only on the user's choice, so the index set by RefreshCameras is not written
  // back.
  connect(cameras_, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { model_->conexion().CboDriver.ListIndex = index; });
  row->addWidget(cameras_);
  row->addWidget(sound_->Alarmas(), 1);
  return row;
}

QLayout* MainWindow::BuildBar() {
  auto* bar = new QHBoxLayout();
  bar->setSpacing(2);
  for (int i = 0; i < ButtonBar::kBotones; ++i) {
    // Each button gets its index into the model's ButtonBar and its fallback text from kGlyphs.
    buttons_[static_cast<std::size_t>(i)] = new ButtonWidget(model_->Botones, i, QString::fromUtf8(kGlyphs[i]), this);
    bar->addWidget(buttons_[static_cast<std::size_t>(i)]);
  }
  bar->addStretch();
  return bar;
}

// The sensors and the read-out box, which the reduced window leaves out.
QWidget* MainWindow::BuildExpandedPart() {
  auto* part = new QWidget(this);
  part->setMouseTracking(true);
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, kSeparacion, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout();
  row->setSpacing(kMargen);
  sensors_ = new SensorsView(model_->sensores(), model_->Botones.LblAyuda, part);
  sensors_->Cambiado = [this] { Refresh(); };
  row->addWidget(sensors_, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout();
  right->setContentsMargins(0, 12, 0, 0);
  right->addWidget(panel_->lectura, 0, Qt::AlignLeft);
  right->addWidget(sound_->Efectos(), 0, Qt::AlignLeft);
  right->addStretch(1);
  row->addLayout(right, 1);
  column->addLayout(row);
  column->addWidget(panel_->credito, 0, Qt::AlignRight);
  return part;
}

void MainWindow::Refresh() {
  if (!model_) return;
  if (windowTitle() != model_->Caption) setWindowTitle(model_->Caption);
  for (ButtonWidget* b : buttons_) b->Refresh();
  preview_->Refresh();
  live_->Refresh();
  const bool sensores = model_->sensores().panel.FraSensor.Visible;
  sensors_->setVisible(sensores);
  mail_->Refresh();
  sensors_->Refresh();
  // The expanded part stays while either the sensors or the read-out box TxtSensor is shown.
  expanded_->setVisible(sensores || model_->TxtSensor.Visible);
  panel_->Refresh();
  sound_->Refresh();
  diskFull_->Refresh();
  RefreshCameras();
  ApplyHeight();
}

void MainWindow::RefreshCameras() {
  const ComboBox& cbo = model_->conexion().CboDriver;
  QStringList shown;
  for (int i = 0; i < cameras_->count(); ++i) shown << cameras_->itemText(i);
  // The list is rebuilt only when its texts differ from the model's, since clearing it drops the
  // selection.
  if (shown != cbo.List) {
    cameras_->clear();
    cameras_->addItems(cbo.List);
  }
  if (cameras_->currentIndex() != cbo.ListIndex) cameras_->setCurrentIndex(cbo.ListIndex);
  FijarEstilo(cameras_, QStringLiteral("QComboBox { background: %1; }").arg(ToQColor(cbo.BackColor).name()));
}

// The window mode sets the height; the inside of the window takes it, so the controls
// sit alike under every desktop, whatever its window frames measure.
void MainWindow::ApplyHeight() {
  // Runs once per change of the model's Height, and only when a screen is there to measure DPI.
  if (shownHeight_ == model_->Height || !screen()) return;
  shownHeight_ = model_->Height;
  setFixedHeight(PixelesDeTwips(model_->Height, TwipsPorPixel(screen()->logicalDotsPerInchY())));
}

void MainWindow::ApplyPosition(double tppX, double tppY) {
  move(PixelDeTwips(model_->Left, tppX), PixelDeTwips(model_->Top, tppY));
}

bool MainWindow::Key(QKeyEvent* event) {
  if (!model_) return false;
  // The Qt key and modifiers become the model's key code and mask. A key the model does not handle
  // goes on to Qt's own handling.
  const TeclaPulsada tecla = TeclaDeQt(event->key(), event->modifiers(), event->isAutoRepeat());
  if (!model_->Form_KeyDown(tecla.tecla, tecla.mascara)) return false;
  Refresh();
  return true;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!Key(event)) QWidget::keyPressEvent(event);
}

// Key presses sent to any widget inside this window reach the model before that widget, and only
// keys the model handles are consumed. Widgets of other windows, such as the mail dialog, keep
// their keys.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this)
    return Key(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!model_ || !screen()) return;
  // Every move stores the new position in the model in twips, the units ApplyPosition reads back.
  model_->Left = TwipsDePixeles(x(), TwipsPorPixel(screen()->logicalDotsPerInchX()));
  model_->Top = TwipsDePixeles(y(), TwipsPorPixel(screen()->logicalDotsPerInchY()));
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // A background image set in the model is stretched over the whole window.
  if (!model_ || model_->Fondo.isNull()) return;
  QPainter p(this);
  p.drawImage(rect(), model_->Fondo);
}

void MainWindow::mouseMoveEvent(QMouseEvent*) {
  if (model_) model_->Botones.EsconderBotones();
  Refresh();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Form_Resize is told whether the window is in its normal state, neither minimised nor
  // maximised.
  if (event->type() == QEvent::WindowStateChange && model_)
    model_->Form_Resize(!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
}

// A model already Terminado closes without asking. Otherwise a true from Form_QueryUnload cancels
// the close. closing_ lets a second close event during Form_Unload pass straight through instead
// of unloading twice.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!model_ || model_->Terminado || closing_) {
    event->accept();
    return;
  }
  if (model_->Form_QueryUnload()) {
    event->ignore();
    return;
  }
  closing_ = true;
  model_->Form_Unload();
  event->accept();
}

}  // namespace miravela
