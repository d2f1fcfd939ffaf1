#pragma once
// Modal message boxes. Where no box can be shown (no display), the caption and text go to stderr.
// A termination signal takes a box away as if its button had been pressed (termination.h).
#include <string>

namespace cirrolux {

enum class MessageIcon { None, Error };

void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon);

}  // namespace cirrolux
