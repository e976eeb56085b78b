/*
 * Packs the editor's platform, screen, composition, dictionary, candidates and its learning and
 * kana modes into the context prompt_line works on, which then does all the prompting.
 */
#include "app/ask_line.h"

#include "app/editor.h"

namespace ruk {

std::optional<PromptText> ask_line(Editor& editor, const std::uint8_t* label,
                                   const PromptText* offered) {
    const LinePromptContext context{editor.platform,       editor.screen,
                                    editor.composition,    editor.dictionary,
                                    editor.candidates,     editor.flags.learning_mode,
                                    editor.flags.kana_mode};
    return prompt_line(context, label, offered);
}

}  // namespace ruk
