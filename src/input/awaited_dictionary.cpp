/*
 * Settles at the first call whether late dictionary files can be used, and keeps the outcome in
 * the dictionary itself. While `awaited` holds paths, a call uses them up and sets `absent` from
 * the result; with `awaited` empty, a call goes by `absent` alone. A failed read is therefore not
 * tried again, but each later call shows the notice and takes a key.
 */
#include "input/awaited_dictionary.h"

#include <string>

#include "input/answer_key.h"
#include "input/dictionary.h"
#include "input/input_context.h"
#include "input/load_dictionary.h"
#include "input_texts.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace ruk {

namespace {

template <std::size_t N>
std::string text(const std::uint8_t (&bytes)[N]) {
    // The array's last byte, its terminator, is left out: a 5-byte array gives 4 characters.
    return {reinterpret_cast<const char*>(bytes), N - 1};
}

void draw_status(Screen& screen, const std::string& row) {
    screen.draw_row(reinterpret_cast<const std::uint8_t*>(row.data()), static_cast<int>(row.size()),
                    StatusRow, DrawMode::whole_row);
}

// The files as they stand once nothing more is coming; read when they are here.
bool read_awaited_files(Platform& platform, Dictionary& dictionary) {
    // Moved out before the reset, which destroys the stored paths; open_dictionary still needs
    // them after the wait.
    const DataFilePaths paths = std::move(*dictionary.awaited);
    dictionary.awaited.reset();
    if (platform.wait_for_dictionary() != DictionaryArrival::here) return false;
    std::optional<SkippedDataFile> skipped;
    if (const auto failure = open_dictionary(platform.files(), paths, dictionary, skipped)) {
        // The editor goes on without the dictionary; the reason goes where
        // the host keeps such lines.
        platform.error_write(std::string(failure->message) + failure->error_line);
        return false;
    }
    return true;
}

}  // namespace

bool dictionary_ready(InputContext& context, bool registering) {
    Dictionary& dictionary = context.dictionary;
    if (dictionary.awaited) {
        // Drawn before read_awaited_files, which does not return until the wait is over.
        if (context.platform.dictionary_arrival() == DictionaryArrival::coming)
            draw_status(context.screen, text(texts::DictionaryComing));
        dictionary.absent = !read_awaited_files(context.platform, dictionary);
    }
    if (!dictionary.absent) return true;
    draw_status(context.screen, (registering ? text(texts::DictionaryAbsentForRegistration)
                                             : text(texts::DictionaryAbsent)) +
                                    text(texts::PressAKey));
    (void)read_answer_key(context.platform);
    return false;
}

}  // namespace ruk
