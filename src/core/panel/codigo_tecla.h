#pragma once
// A key as the window's keyboard table reads it, from the key and modifiers the
// toolkit reports.
#include <Qt>

namespace miravela {

struct TeclaPulsada {
  int tecla = 0;    // letters 65..90, digits 48..57, F1..F12 112..123; 0 for any other key
  int mascara = 0;  // 1 Shift, 2 Ctrl, 4 Alt, summed
  bool operator==(const TeclaPulsada&) const = default;
};

// The logo key has a bit of its own that no shortcut names, so holding it never makes
// a shortcut of another combination.
inline constexpr int kMeta = 8;

// A key held down repeats its press; the repeats are no key of the table, so a switch
// does not flicker on and off under a held key.
TeclaPulsada TeclaDeQt(int tecla, Qt::KeyboardModifiers modificadores, bool repetida = false);

}  // namespace miravela
