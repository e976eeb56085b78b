/*
 * Runs the program from a script: keys and pastes come from queues, pauses are only added up, and
 * callbacks run at each wait so that the script can react.
 */
#include "host_headless/headless_platform.h"

namespace ruk {

bool HeadlessPlatform::set_graphics_mode() {
    if (!graphics_available) return false;
    in_graphics_ = true;
    return true;
}

KeyEvent HeadlessPlatform::read_key() {
    // Comes before the empty check, so the callback can still queue the key.
    if (on_wait) on_wait(*this);
    if (keys_.empty()) throw ScriptExhausted{};
    KeyEvent key = keys_.front().key;
    keys_.pop_front();
    ++keys_read_;
    if (key == keys::Paste) {
        PastedText text;
        if (!pastes_.empty()) {
            text = std::move(pastes_.front());
            pastes_.pop_front();
        }
        deliver_paste(std::move(text));
    }
    return key;
}

void HeadlessPlatform::flush_keys() {
    // Stops at the first key not marked with_previous: marks true, true, false, true leave two
    // keys.
    flushes_ += 1;
    while (!keys_.empty() && keys_.front().with_previous) keys_.pop_front();
}

void HeadlessPlatform::pause(int ms) {
    paused_ms_ += ms;
    if (on_pause) on_pause(*this);
}

DictionaryArrival HeadlessPlatform::wait_for_dictionary() {
    if (dictionary_state != DictionaryArrival::coming) return dictionary_state;
    ++dictionary_waits;
    if (on_dictionary_wait) on_dictionary_wait(*this);
    // Read after the callback, which can still change the outcome.
    dictionary_state = dictionary_comes;
    return dictionary_state;
}

void HeadlessPlatform::console_write(const std::uint8_t* bytes, std::size_t count) {
    console_.append(reinterpret_cast<const char*>(bytes), count);
}

void HeadlessPlatform::end_program(int status) {
    // Keeps the low byte: 256 becomes 0, -1 becomes 255.
    throw ProgramExit{status & 0xFF};
}

}  // namespace ruk
