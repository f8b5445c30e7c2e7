/*
 * Each fake implements one service interface. It records its inputs in public vectors or counters
 * and answers from public fields that a test sets beforehand. FakeServices holds one of each and
 * gathers them into the Services the model is built with. FakeCamera and FakeScreen stand in for
 * camera control and screen capture.
 */
#pragma once
// Recording fakes of the desktop services, for scenario tests on the model.
#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <vector>

#include "base/services.h"

namespace miravela::test {

struct ShownMessage {
  QString text, title;
  IconoMensaje icon;
  BotonesMensaje buttons;
  RespuestaMensaje defaultButton;
};

class FakeMessages : public MessageBoxService {
 public:
  RespuestaMensaje Show(const QString& text, const QString& title, IconoMensaje icon, BotonesMensaje buttons,
                        RespuestaMensaje defaultButton) override {
    shown.push_back({text, title, icon, buttons, defaultButton});
    // With no queued answer, a yes/no box returns its default button and any other returns
    // Aceptar.
    if (answers.empty()) return buttons == BotonesMensaje::SiNo ? defaultButton : RespuestaMensaje::Aceptar;
    const RespuestaMensaje answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<ShownMessage> shown;
  std::deque<RespuestaMensaje> answers;  // given in order; then the default button
};

class FakeBeeper : public Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class FakeLauncher : public Launcher {
 public:
  struct Call {
    QString program;
    QStringList arguments;
    QString workingFolder;
  };
  // Records the call and always reports success.
  bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) override {
    started.push_back({program, arguments, workingFolder});
    return true;
  }
  bool OpenWithDefault(const QString& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<Call> started;
  QStringList opened;
};

class FakeDesktop : public DesktopFolder {
 public:
  QString Path() override { return path; }
  QString path;
};

class FakeFolderChooser : public FolderChooser {
 public:
  QString Choose(const QString& prompt) override {
    prompts << prompt;
    return answer;
  }
  QStringList prompts;
  QString answer;
};

class FakeLock : public InstanceLock {
 public:
  // Setting free to false makes the lock unavailable.
  bool TryLock() override { return free; }
  bool free = true;
};

class FakeWindow : public WindowHost {
 public:
  QSize ScreenSizeTwips() override { return screen; }
  // A fixed 15 twips per pixel, the factor the tests multiply by.
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  void SetTopmost() override { ++topmost; }
  void Minimize() override { ++minimized; }
  void Close() override { ++closes; }
  void ProcessEvents() override { ++eventRuns; }
  // Defaults to a 1920x1080-pixel screen, in twips.
  QSize screen{1920 * 15, 1080 * 15};
  int topmost = 0, minimized = 0, closes = 0, eventRuns = 0;
};

// All fakes together, ready to hand to the model.
struct FakeServices {
  FakeMessages messages;
  FakeBeeper beeper;
  FakeLauncher launcher;
  FakeDesktop desktop;
  FakeFolderChooser folders;
  FakeLock lock;
  FakeWindow window;
  // Gathers the seven fakes into the Services struct.
  Services services() {
    return {.messages = messages,
            .beeper = beeper,
            .launcher = launcher,
            .desktop = desktop,
            .folders = folders,
            .lock = lock,
            .window = window};
  }
};

// Reads a whole file, or an empty array.
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

}  // namespace miravela::test

#include "capture/camera_control.h"

namespace miravela::test {

// A camera list and frames chosen by the test.
class FakeCamera : public CameraControl {
 public:
  QStringList LoadCamera() override { return names; }
  bool StartCamera(int listIndex, const QString& name) override {
    // Refuses to start twice without a stop, and refuses an index outside names; neither refusal
    // counts as a start.
    if (started || listIndex < 0 || listIndex >= names.size()) return false;
    started = true;
    startedIndex = listIndex;
    startedName = name;
    ++starts;
    return true;
  }
  void ConfigCamera() override {
    ++configs;
    // duringConfig runs inside ConfigCamera, so a test can act while the camera is being set up.
    duringConfig();
  }
  void StopCamera() override { started = false; }
  // Returns a null image unless the camera is started.
  QImage Snap() override { return started ? frame : QImage(); }
  bool Started() const override { return started; }
  QSize NativeSize() const override { return frame.size(); }
  // Reports 2 while started and 0 otherwise.
  int State() const override { return started ? 2 : 0; }
  // Pausing and resuming always fail.
  bool PauseCamera() override { return false; }
  bool ResumeCamera() override { return false; }
  const CameraSource* CaptureFilter() const override { return nullptr; }

  QStringList names{"Cámara USB"};
  QImage frame;
  bool started = false;
  int startedIndex = -1, starts = 0, configs = 0;
  std::function<void()> duringConfig = [] {};  // what happens while the user sets the camera up
  QString startedName;
};

}  // namespace miravela::test

#include "sensors/screen_grabber.h"

namespace miravela::test {

// A desktop of one colour.
class FakeScreen : public ScreenGrabber {
 public:
  bool PuedeLeerPantalla() const override { return readable; }
  std::optional<QImage> Grab(const QRect& rect) override {
    // Returns an image of the rectangle's size in one colour, whatever readable says.
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(color);
    return image;
  }
  bool readable = true;
  QColor color = Qt::gray;
};

}  // namespace miravela::test
