// Opening a source: how much of a stream the probe reads, and the forms network
// cameras send their pictures in, told from their first bytes. Fed with real streams
// the ffmpeg program writes and serves.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
}

#include "capture/ffmpeg_input.h"
#include "capture_support.h"

namespace miravela {
namespace {

using namespace std::chrono_literals;

// Bytes this process has read so far, by any means.
long long BytesRead() {
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// A plain run of JPEG pictures has no timing of its own, and the probe would read five
// seconds of it (or 5 MB, whichever comes first) before the first picture; one whose
// pictures stand alone is known from its first few.
TEST(FfmpegInputProbe, AStreamOfStandAlonePicturesOpensOnItsFirstPictures) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("camara.mjpeg");  // 20 s of about 20 KB a picture
  ASSERT_TRUE(test::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "20", "-vf",
                               "noise=alls=12:allf=t", "-c:v", "mjpeg", "-q:v", "4", "-f", "mjpeg", pipe}));
  std::atomic<bool> stop{false};
  FfmpegInput input(stop, {});
  const long long before = BytesRead();
  ASSERT_TRUE(input.Open({"Pipe", SourceKind::Url, pipe}, std::nullopt));
  const long long read = BytesRead() - before;
  EXPECT_LT(read, 1'000'000);
  EXPECT_EQ(input.Format().size, QSize(320, 240));
  EXPECT_TRUE(input.IntraOnly());
  EXPECT_EQ(test::ReadPackets(input, 3).size(), 3u) << "the probed pictures are still read";
}

TEST(CameraStreamDemuxer, TellsTheFormsCamerasSendFromTheirFirstBytes) {
  const struct {
    QByteArray head;
    const char* demuxer;
  } cases[] = {
      {QByteArray::fromHex("ffd8ffe0"), "jpeg_pipe"},
      {QByteArray::fromHex("ffd8ffdb"), "jpeg_pipe"},
      {"--myboundary\r\n", "mpjpeg"},
      {QByteArray::fromHex("1a45dfa3"), nullptr},  // Matroska: left to FFmpeg
      {"\r\n--myboundary", nullptr},               // as FFmpeg's own probe for it
      {QByteArray::fromHex("ffd8"), nullptr},      // too short to tell
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const char* found = CameraStreamDemuxer(reinterpret_cast<const unsigned char*>(c.head.constData()),
                                            static_cast<int>(c.head.size()));
    EXPECT_STREQ(found, c.demuxer) << c.head.toHex().constData();
  }
}

// Both forms over HTTP open as what they are and hand over their pictures whole; so
// does a form told by FFmpeg itself.
TEST(FfmpegInputHttp, CameraStreamsOpenAndDeliverTheirPictures) {
  for (const char* form : {"mjpeg", "mpjpeg", "nut"}) {
    const int port = test::FreePort();
    ASSERT_GT(port, 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/video").arg(port);
    QProcess server;
    server.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                            "testsrc=size=160x120:rate=10", "-c:v", "mjpeg", "-f", form, "-listen", "1", url});
    ASSERT_TRUE(server.waitForStarted());
    std::atomic<bool> stop{false};
    FfmpegInput input(stop, {});
    bool opened = false;
    for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
      opened = input.Open({"Red", SourceKind::Url, url}, std::nullopt);
      if (!opened) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(opened) << form;
    EXPECT_EQ(input.Format().size, QSize(160, 120)) << form;
    EXPECT_TRUE(input.IntraOnly()) << form;
    const std::vector<test::Packet> packets = test::ReadPackets(input, 3);
    ASSERT_EQ(packets.size(), 3u) << form;
    std::unique_ptr<StreamDecoder> decoder = input.NewDecoder();
    AVFrame* frame = av_frame_alloc();
    EXPECT_TRUE(decoder && decoder->DecodeAlone(packets.back().get(), frame)) << form;
    av_frame_free(&frame);
    server.kill();
    server.waitForFinished();
  }
}

}  // namespace
}  // namespace miravela
