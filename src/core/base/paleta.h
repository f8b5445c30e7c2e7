#pragma once
// The colours of the button bar and the panel, in the model's 0x00BBGGRR notation, and the
// help line that speaks in them.
#include "base/control.h"

namespace miravela {

inline constexpr Color kColorReposo = 0xC0FFC0;      // pale green: a control at rest
inline constexpr Color kColorResaltado = 0x80FF80;   // light green: under the pointer, or this slot
inline constexpr Color kColorPulsado = 0x8080FF;     // light red: pressed, or a mode that is on
inline constexpr Color kColorModoReposo = 0x80FFFF;  // light yellow: auto-adjust and capturer at rest
inline constexpr Color kAyudaActiva = 0x0000FF;      // red help text while it explains a control
inline constexpr Color kAyudaReposo = 0x404040;      // dark grey help text at rest
inline constexpr Color kAvisoFondo = 0x0000C0;       // dark red behind a warning over the picture
inline constexpr Color kAvisoTexto = 0xFFFFFF;       // white letters of that warning

// The help line explaining a control: the text, in the colour that says it is live.
inline void ShowHelp(Control& helpLine, const QString& text) {
  helpLine.ForeColor = kAyudaActiva;
  helpLine.Caption = text;
}

}  // namespace miravela
