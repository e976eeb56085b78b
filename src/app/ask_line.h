// The status-row prompt (input/line_prompt.h) on the editor's keys, screen,
// dictionary and kana mode.
#pragma once

#include <cstdint>
#include <optional>

#include "input/line_prompt.h"

namespace ruk {

class Editor;

// Shows `label` (NUL-terminated Shift-JIS, up to PromptLabelBytes shown) on the
// status row and returns the line typed after it, or nothing when Esc
// cancels; `offered` is what Enter on the empty line accepts. The text, its
// view and its history stay as they are; the status row is blank afterwards.
std::optional<PromptText> ask_line(Editor& editor, const std::uint8_t* label,
                                   const PromptText* offered = nullptr);

}  // namespace ruk
