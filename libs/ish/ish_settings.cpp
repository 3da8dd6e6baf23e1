/*
 * Keeps one set of encode defaults for the process, handed out by reference so that changes
 * persist, and spells a given set as switches, omitting those for volumes and line ends when
 * unneeded.
 */
#include "ish/ish_settings.h"

IshEncodeSettings& CurrentIshEncodeSettings() {
  static IshEncodeSettings settings;
  return settings;
}

std::string IshEncodeSwitches(const IshEncodeSettings& settings) {
  std::string text;
  switch (settings.variant) {
    case IshVariant::Jis8: text = "/s8"; break;
    case IshVariant::ShiftJis: text = "/ss"; break;
    case IshVariant::NonKana: text = "/sn"; break;
    default: text = "/s7"; break;
  }
  if (settings.volumeLines > 0) text += " /mv=" + std::to_string(settings.volumeLines);
  if (!settings.crlf) text += " /lf";
  return text;
}
