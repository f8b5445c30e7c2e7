/*
 * Turns a Qt key event into the pair the keyboard table compares: a key code kept only for
 * letters, digits and F1..F12, and a mask summed from one bit per modifier.
 */
#include "panel/codigo_tecla.h"

#include "panel/atajos_teclado.h"

namespace miravela {

namespace {

int Codigo(int tecla) {
  if ((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)) return tecla;
  // Qt's F-key codes lie far from the table's, so they are rebased: F5 becomes kTeclaF1 + 4.
  if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12) return kTeclaF1 + (tecla - Qt::Key_F1);
  return 0;
}

int Mascara(Qt::KeyboardModifiers m) {
  return (m.testFlag(Qt::ShiftModifier) ? kShift : 0) + (m.testFlag(Qt::ControlModifier) ? kCtrl : 0) +
         (m.testFlag(Qt::AltModifier) ? kAlt : 0) + (m.testFlag(Qt::MetaModifier) ? kMeta : 0);
}

}  // namespace

TeclaPulsada TeclaDeQt(int tecla, Qt::KeyboardModifiers modificadores, bool repetida) {
  return {repetida ? 0 : Codigo(tecla), Mascara(modificadores)};
}

}  // namespace miravela
