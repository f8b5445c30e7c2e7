/*
 * Tests PanelSensores, the slider panel. Mover(index, value) sets a slider, and its change handler
 * cuts the value to a step. It then writes the matching LblSensor caption and pushes the setting
 * into the rig: timers, ParametrosDeteccion, the picture4 buffer, the help label and the capture
 * frame. FijarValor is the checked route: it rejects out-of-range values and indices, and it runs
 * the handler only when the value changes. Most cases build a fresh SensorsRig, so no case sees
 * another's state.
 */
#include <gtest/gtest.h>

#include "support/sensors_rig.h"

namespace miravela::test {
namespace {

TEST(PanelSensores, DesignStateShowsTheDesignTexts) {
  SensorsRig rig;
  const PanelSensores& p = rig.s->panel;
  EXPECT_EQ(p.FraSensor.Caption, "SENSORES     ");
  // Design values of the seven sliders, indices 0 to 6; index 7 is not a slider (see the
  // FijarValor test).
  const std::array<int, 7> valores = {45, 35, 500, 2, 30, 1, 30};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p.Valor(i), valores[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(p.LblSensor[1].Caption, "95%");
  EXPECT_EQ(p.LblSensor[3].Caption, "85%");
  EXPECT_EQ(p.LblSensor[5].Caption, "0,5 seg");
  EXPECT_EQ(p.LblSensor[9].Caption, "640");
  EXPECT_EQ(p.LblSensor[12].Caption, "80%");
  EXPECT_EQ(p.LblSensor[13].Caption, "1x");
  EXPECT_EQ(p.LblSensor[8].Tag, "16761024");
  EXPECT_EQ(rig.s->CmdNoche.Caption, "NOCHE +3");
  // The resolution slider is hidden in the design state.
  EXPECT_FALSE(p.HsbSensor[kResolucion].Visible);
}

// Drag position, the value the slider keeps, the tmrReloj interval in ms, and the label.
struct CasoFrecuencia {
  int arrastre, valor, intervalo;
  const char* etiqueta;
};

TEST(PanelSensores, FrecuenciaCutsToHundredsAndSetsTheFrameInterval) {
  // The value is cut toward zero to hundreds: 1234 gives 1200, 99 gives 0 and -450 gives -400. A
  // value of 0 means a 300 ms interval labelled "VARIABLE", and -500 means 100 ms with "SIN
  // FOTOS". Other negatives such as -400 also run at 300 ms but show their own figure.
  const CasoFrecuencia casos[] = {
      {1234, 1200, 1200, "1,2 seg"}, {500, 500, 500, "0,5 seg"},     {5000, 5000, 5000, "5,0 seg"},
      {0, 0, 300, "VARIABLE"},       {-500, -500, 100, "SIN FOTOS"}, {99, 0, 300, "VARIABLE"},
      {-450, -400, 300, "-0,4 seg"}, {2999, 2900, 2900, "2,9 seg"},
  };
  for (const auto& c : casos) {
    SensorsRig rig;
    // Starting every case from 0 gives the same prior interval, 300 ms. For the 0 and 99 cases the
    // value does not change, so the expected interval is the one already set.
    rig.s->panel.Mover(kFrecuencia, 0);  // a known interval before the case
    rig.s->panel.Mover(kFrecuencia, c.arrastre);
    EXPECT_EQ(rig.s->panel.Valor(kFrecuencia), c.valor) << c.arrastre;
    EXPECT_EQ(rig.tmrReloj.Interval(), c.intervalo) << c.arrastre;
    EXPECT_EQ(rig.s->panel.LblSensor[5].Caption, QString::fromUtf8(c.etiqueta)) << c.arrastre;
  }
}

TEST(PanelSensores, FrecuenciaLabelFollowsTheDecimalSeparatorOfTheLocale) {
  // The decimal separator comes from the locale given: "." for C and "," for Spanish, as the rig's
  // own captions use.
  EXPECT_EQ(FrecuenciaDeValor(1200, QLocale::c()).etiqueta, "1.2 seg");
  EXPECT_EQ(FrecuenciaDeValor(1200, QLocale(QLocale::Spanish, QLocale::Spain)).etiqueta, "1,2 seg");
}

// Drag position, kept value, label, then the sampling parameters the handler writes.
struct CasoDensidad {
  int arrastre, valor;
  const char* etiqueta;
  int paso;
  float salto;
  int tolerancia, primera, columnas, filas;
};

TEST(PanelSensores, DensidadSetsTheSamplingParameters) {
  // The value is cut to tens (37 gives 30), and the label is 50 + value percent. The step is 6 -
  // value/10, except that value 50 gives step 1 with jump 1.5. Tolerance is 35 - value/2; the
  // first column is 2 for steps of 3 or more and 1 below that. Columns and rows are 320 and 240
  // divided by the step: 3 gives 106 and 80.
  const CasoDensidad casos[] = {
      {37, 30, "80%", 3, 3.0f, 20, 2, 106, 80},  {0, 0, "50%", 6, 6.0f, 35, 2, 53, 40},
      {19, 10, "60%", 5, 5.0f, 30, 2, 64, 48},   {20, 20, "70%", 4, 4.0f, 25, 2, 80, 60},
      {49, 40, "90%", 2, 2.0f, 15, 1, 160, 120}, {50, 50, "100%", 1, 1.5f, 10, 1, 320, 240},
  };
  for (const auto& c : casos) {
    SensorsRig rig;
    // A non-zero zoom lets the last check see whether the density handler overwrote it.
    rig.parametros.ZoomExtra = 15000;
    rig.s->panel.Mover(kDensidad, c.arrastre);
    const ParametrosDeteccion& p = rig.parametros;
    EXPECT_EQ(rig.s->panel.Valor(kDensidad), c.valor) << c.arrastre;
    EXPECT_EQ(rig.s->panel.LblSensor[12].Caption, c.etiqueta) << c.arrastre;
    EXPECT_EQ(p.PasoMuestra, c.paso) << c.arrastre;
    EXPECT_EQ(p.SaltoMuestra, c.salto) << c.arrastre;
    EXPECT_EQ(p.ToleranciaColor, c.tolerancia) << c.arrastre;
    EXPECT_EQ(p.PrimeraColumna, c.primera) << c.arrastre;
    EXPECT_EQ(p.ColumnasMuestra, c.columnas) << c.arrastre;
    EXPECT_EQ(p.FilasMuestra, c.filas) << c.arrastre;
    EXPECT_EQ(p.ZoomExtra, 15000) << "density never touches the zoom";
  }
}

// These labels also read 50 + value percent: 0 gives 50% and 50 gives 100%. They change neither
// the sampling step nor the 500 ms interval.
TEST(PanelSensores, MovimientoAndColorShowTheirThresholdAsPercent) {
  SensorsRig rig;
  const ParametrosDeteccion antes = rig.parametros;
  rig.s->panel.Mover(kMovimiento, 0);
  rig.s->panel.Mover(kColor, 50);
  EXPECT_EQ(rig.s->panel.LblSensor[1].Caption, "50%");
  EXPECT_EQ(rig.s->panel.LblSensor[3].Caption, "100%");
  EXPECT_EQ(rig.parametros.PasoMuestra, antes.PasoMuestra);
  EXPECT_EQ(rig.tmrReloj.Interval(), 500);
}

struct CasoResolucion {
  int valor, ancho, alto;
  const char* etiqueta;
};

TEST(PanelSensores, ResolucionSizesTheFrameBuffer) {
  // The buffer is the nominal capture size plus 4 px each way (320x240 becomes 324x244); level 3
  // uses 1280x720.
  const CasoResolucion casos[] = {
      {1, 324, 244, "320"}, {2, 644, 484, "640"}, {3, 1284, 724, "720"}, {4, 1924, 1084, "1080"}};
  for (const auto& c : casos) {
    SensorsRig rig;
    // A 10x10 start proves that the handler resized picture4.
    rig.picture4.SetSizePixels(10, 10);
    rig.s->panel.Mover(kResolucion, c.valor);
    EXPECT_EQ(rig.s->panel.AnchoEscaner, c.ancho);
    EXPECT_EQ(rig.s->panel.AltoEscaner, c.alto);
    EXPECT_EQ(rig.s->panel.LblSensor[9].Caption, c.etiqueta);
    EXPECT_EQ(rig.picture4.WidthPixels(), c.ancho);
    EXPECT_EQ(rig.picture4.HeightPixels(), c.alto);
    EXPECT_EQ(rig.lblAyuda.Caption, QString::fromUtf8("Cambiar Resolución Escaner"));
    EXPECT_EQ(rig.lblAyuda.ForeColor, 255u);
    // The frame window follows: its hole is the capture size, its zoom base the new width.
    EXPECT_EQ(rig.s->marco.Interior().size(), QSize(c.ancho, c.alto));
    // The "-" button's Tag holds the zoom base width in twips: 324 * 15 = 4860 at level 1.
    EXPECT_EQ(rig.s->marco.CmdZoom[1].Tag, QString::number(c.ancho * 15));
  }
}

TEST(PanelSensores, ZoomSetsTheExtraTwips) {
  for (int nivel = 1; nivel <= 5; ++nivel) {
    SensorsRig rig;
    // Moving to 5 first means every level's move is a change except level 5, whose handler already
    // ran on that first move. ZoomExtra is (level - 1) * 5000, so 3 gives 10000.
    rig.s->panel.Mover(kZoom, 5);
    rig.s->panel.Mover(kZoom, nivel);
    EXPECT_EQ(rig.parametros.ZoomExtra, (nivel - 1) * 5000);
    EXPECT_EQ(rig.s->panel.LblSensor[13].Caption, QString::number(nivel) + "x");
    EXPECT_EQ(rig.lblAyuda.Caption, "Ajustar Zoom Digital");
  }
}

TEST(PanelSensores, NightLevelWritesCaptionAndDivisor) {
  struct Caso {
    int nivel;
    const char* caption;
    int divisor;
  };
  // The caption digit is the level cut to tens, divided by 10, and the divisor is 60 - level: 25
  // gives "+2" and 35, and the design level 30 gives "+3" and 30.
  for (const Caso& c : {Caso{25, "NOCHE +2", 35}, Caso{50, "NOCHE +5", 10}, Caso{10, "NOCHE +1", 50}}) {
    SensorsRig rig;
    rig.s->panel.Mover(kNivelNoche, c.nivel);
    EXPECT_EQ(rig.s->CmdNoche.Caption, c.caption);
    EXPECT_EQ(rig.s->panel.DivisorNoche, c.divisor);
    EXPECT_EQ(rig.lblAyuda.Caption, QString::fromUtf8("Ajustar Visión Nocturna"));
  }
}

TEST(PanelSensores, ValuesFromCodeRunTheHandlerOnlyWhenTheyChangeAndFitTheRange) {
  SensorsRig rig;
  PanelSensores& p = rig.s->panel;
  // Out of range (51 above the movement maximum, -501 below the frequency minimum, or slider 7)
  // returns false and leaves the value as it was.
  EXPECT_FALSE(p.FijarValor(kMovimiento, 51));
  EXPECT_FALSE(p.FijarValor(kFrecuencia, -501));
  EXPECT_FALSE(p.FijarValor(7, 1));
  EXPECT_EQ(p.Valor(kMovimiento), 45);
  rig.lblAyuda.Caption = "x";
  // An in-range value returns true even when it equals the current one, but then the handler does
  // not run.
  EXPECT_TRUE(p.FijarValor(kZoom, 1));  // unchanged: no handler
  EXPECT_EQ(rig.lblAyuda.Caption, "x");
  EXPECT_TRUE(p.FijarValor(kMovimiento, 10));
  EXPECT_EQ(p.LblSensor[1].Caption, "60%");
  // Event handlers with an index that is not a slider do nothing.
  p.HsbSensor_Change(7);  // no such slider: nothing happens
  p.HsbSensor_Scroll(-1);
  EXPECT_EQ(p.LblSensor[1].Caption, "60%");
}

TEST(PanelSensores, PointerOverTheFrameHidesTheButtonHints) {
  SensorsRig rig;
  rig.s->panel.FraSensor_MouseMove();
  // The rig counts how many times the hints were hidden.
  EXPECT_EQ(rig.escondidos, 1);
}

}  // namespace
}  // namespace miravela::test
