// One frame-loop tick at camera sizes, and the comparison pass alone at its densest grid.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <vector>

#include "detect/comparacion.h"
#include "detect/frame_loop.h"
#include "detect/luz.h"
#include "support/detect_rig.h"
#include "support/synthetic_frame_source.h"

namespace miravela {
namespace {

// Alternates between frames made beforehand, so the benchmark measures the tick and
// not the making of pictures.
class Alternating : public FrameSource {
 public:
  explicit Alternating(std::vector<QImage> frames) : frames_(std::move(frames)) {}
  std::optional<QImage> Snap() override { return frames_[next_++ % frames_.size()]; }

 private:
  std::vector<QImage> frames_;
  std::size_t next_ = 0;
};

std::vector<QImage> MovingObjectFrames(QSize size) {
  SyntheticFrameSource source(size);
  source.SetNoise(2);
  source.AddObject(QRect(size.width() / 4, size.height() / 4, size.width() / 5, size.height() / 5), Rgb(240, 240, 240),
                   QPoint(size.width() / 10, 0));
  return {*source.Snap(), *source.Snap()};
}

// The detection subsystem as the window puts it together, fed frames made beforehand.
struct Banco {
  explicit Banco(QSize frame) : camara(MovingObjectFrames(frame)), rig(frame, &camara) {
    rig.parametros = ParametrosDensidad(50, rig.parametros);
  }
  void ZonaMitad() {
    rig.zona->ActivarZona();
    for (int n = 1; n <= kCeldas; n += 2) rig.zona->LblCelda_Click(n);
  }

  Alternating camara;
  test::DetectRig rig;
};

// Arguments: frame width, height, zone on, night vision on, light rejection on.
void BM_Tick(benchmark::State& state) {
  Banco banco(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  if (state.range(2)) banco.ZonaMitad();
  banco.rig.entradas.noche = state.range(3) != 0;
  banco.rig.parametros.RechazoLuz = state.range(4) ? kRechazoLuzPredeterminado : 0;
  for (auto _ : state) {
    banco.rig.Tick();
    benchmark::DoNotOptimize(banco.rig.loop->Resultados().Similitud);
  }
  state.counters["compared"] = banco.rig.loop->Resultados().PuntosComparados;
  state.counters["changed"] = banco.rig.loop->Resultados().PuntosCambiados;
}
BENCHMARK(BM_Tick)
    ->ArgNames({"w", "h", "zone", "night", "light"})
    ->Args({640, 480, 0, 0, 1})
    ->Args({640, 480, 1, 0, 1})
    ->Args({640, 480, 0, 1, 1})
    ->Args({1920, 1080, 0, 0, 0})
    ->Args({1920, 1080, 0, 0, 1})
    ->Args({1920, 1080, 1, 0, 1})
    ->Args({1920, 1080, 0, 1, 1})
    ->Args({1920, 1080, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The comparison pass alone over 19 200 points; arguments: whether the pictures differ
// (the marks then need the preview's image copied back each time), and whether the
// light is evened out first.
void BM_Comparacion(benchmark::State& state) {
  PictureBox preview(15, 15, 324, 244), referencia(15, 15, 324, 244);
  const auto frames = MovingObjectFrames(QSize(324, 244));
  referencia.SetPicture(frames[0]);
  preview.SetPicture(frames[state.range(0) ? 1 : 0]);
  ParametrosDeteccion p = ParametrosDensidad(50, {});
  p.RechazoLuz = state.range(1) ? kRechazoLuzPredeterminado : 0;
  std::int32_t comparados = 0, cambiados = 0;
  for (auto _ : state) {
    preview.Cls();
    const ResultadoComparacion r = CompararImagenes(preview, referencia, p, UmbralColor(35), nullptr);
    comparados = r.PuntosComparados;
    cambiados = r.PuntosCambiados;
    benchmark::DoNotOptimize(r.Similitud);
  }
  state.counters["compared"] = comparados;
  state.counters["changed"] = cambiados;
}
BENCHMARK(BM_Comparacion)
    ->ArgNames({"differ", "light"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace miravela

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
