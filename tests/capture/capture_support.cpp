/*
 * Provides the real media the capture tests run against. It runs the ffmpeg program as a child
 * process to write test-pattern files, writes a cameras file into a given folder with camera
 * options pointing at it, and picks a loopback TCP port for a served stream. It also reads packets
 * from an opened input into packets that free themselves. WaitFor lets the test thread poll while
 * capture threads work.
 */
#include "capture/capture_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <thread>

extern "C" {
#include <libavcodec/packet.h>
}

namespace miravela::test {

bool RunFfmpeg(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
  // Waits at most 60 s; a timeout, a crash or a non-zero exit code all give false.
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool MakeTestVideo(const QString& path, const QString& size, double seconds, const QStringList& codec, int rate) {
  // For size 160x120, rate 10 and 1.0 seconds this gives testsrc=size=160x120:rate=10:duration=1.
  const QString source = QStringLiteral("testsrc=size=%1:rate=%2:duration=%3").arg(size).arg(rate).arg(seconds);
  return RunFfmpeg(QStringList{"-f", "lavfi", "-i", source} + codec + QStringList{path});
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Checked once more after the deadline, so a condition that turns true during the last 5 ms
  // sleep still counts.
  return condition();
}

QString FilterCamera(const QString& name, const QString& graph) { return name + QStringLiteral(" = lavfi:") + graph; }

CaptureTiming QuickTiming() {
  CaptureTiming timing;
  timing.timeouts.open = std::chrono::milliseconds(3000);
  timing.timeouts.packet = std::chrono::milliseconds(1000);
  timing.reconnect.first = std::chrono::milliseconds(300);
  timing.reconnect.longest = std::chrono::milliseconds(600);
  timing.stall = std::chrono::milliseconds(1000);
  return timing;
}

CameraFixture::CameraFixture(const QString& folder, const QStringList& camLines, bool demo) {
  QDir(folder).mkpath(QStringLiteral("dev"));
  QDir(folder).mkpath(QStringLiteral("Recursos"));
  options.list.deviceFolder = folder + QStringLiteral("/dev");
  options.list.camerasFile = folder + QStringLiteral("/Recursos/Miravela.CAM");
  options.list.demo = demo;
  options.formatFile = folder + QStringLiteral("/Recursos/Miravela.CFG");
  options.timing = QuickTiming();
  QFile cam(options.list.camerasFile);
  if (cam.open(QIODevice::WriteOnly)) cam.write(camLines.join(u'\n').toUtf8());
}

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // Port 0, left so by the zeroed address, lets the kernel choose a free port, which getsockname
  // reads back; 0 is returned when socket, bind or getsockname fails. The socket is closed before
  // returning, so nothing listens on the port.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

void PacketDeleter::operator()(AVPacket* packet) const { av_packet_free(&packet); }

std::vector<Packet> ReadPackets(FfmpegInput& input, size_t count) {
  std::vector<Packet> packets;
  // End and Error stop at once with what was gathered; the 1000 attempts bound the loop when reads
  // give neither a Frame nor an end. A packet that is not kept is freed by its deleter at the end
  // of the pass.
  for (int attempts = 0; packets.size() < count && attempts < 1000; ++attempts) {
    Packet packet(av_packet_alloc());
    const ReadResult result = input.ReadPacket(packet.get());
    if (result == ReadResult::Frame) packets.push_back(std::move(packet));
    if (result == ReadResult::End || result == ReadResult::Error) break;
  }
  return packets;
}

}  // namespace miravela::test
