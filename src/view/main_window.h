#pragma once
// The main window: draws the Form1 model and forwards the user's actions to it.
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

#include "app/form1.h"

namespace miravela {

class ButtonWidget;
class PanelControls;
class MailIndicator;
class PreviewArea;
class PreviewWidget;
class SensorsView;
class SoundView;
class WarningLabel;

// The camera list; opening it lights it up and explains it on the help line.
class CameraList : public QComboBox {
 public:
  using QComboBox::QComboBox;
  Form1* model = nullptr;
  void showPopup() override {
    if (model) model->conexion().CboDriver_DropDown();
    QComboBox::showPopup();
  }
};

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;
  // Builds the window's controls over the model.
  void SetModel(Form1* model);
  // Re-reads every shown property of the model.
  void Refresh();
  // Places the window where the model says (twips to pixels).
  void ApplyPosition(double twipsPerPixelX, double twipsPerPixelY);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // The window's rows, top to bottom; the last shows in the expanded mode only.
  QLayout* BuildPictureRow();
  QLayout* BuildListRow();
  QLayout* BuildBar();
  QWidget* BuildExpandedPart();
  void RefreshCameras();
  void ApplyHeight();
  bool Key(QKeyEvent* event);

  Form1* model_ = nullptr;
  QWidget* previewHolder_ = nullptr;
  PreviewArea* preview_ = nullptr;
  PreviewWidget* live_ = nullptr;
  CameraList* cameras_ = nullptr;
  SensorsView* sensors_ = nullptr;
  QWidget* expanded_ = nullptr;  // the part the reduced window leaves out
  std::unique_ptr<PanelControls> panel_;
  MailIndicator* mail_ = nullptr;
  SoundView* sound_ = nullptr;
  WarningLabel* diskFull_ = nullptr;
  std::array<ButtonWidget*, ButtonBar::kBotones> buttons_{};
  int shownHeight_ = 0;  // twips the window was last given
  bool closing_ = false;
};

}  // namespace miravela
