// The terminal key decoder: every sequence the terminals send, whole, split
// byte by byte, and around the Esc wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_terminal/key_decoder.h"

namespace ruk::term {
namespace {

// Feeds the bytes to a fresh decoder, in one read or one byte a read, and returns every key that
// comes out. No state carries over from one call to the next.
std::vector<KeyEvent> decode(std::string_view bytes, bool byte_by_byte = false) {
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (byte_by_byte) {
        // Each byte in its own read, 10 ms apart: well within the Esc wait.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            decoder.feed(std::span<const std::uint8_t>(data + i, 1),
                         static_cast<std::int64_t>(i) * 10, keys);
    } else {
        decoder.feed(std::span<const std::uint8_t>(data, bytes.size()), 0, keys);
    }
    // A time far past the waits settles whatever is still pending: a trailing Esc becomes a key,
    // and an unfinished sequence is dropped.
    decoder.expire(1000000, keys);
    return keys;
}

// The first value is the ASCII control code, the letter's code less 96: for i, 105 - 96 = 9. The
// table needs these apart from the plain keys that share a code: a raw 0x09 must give Tab, while
// "\x1b[105;5u" must give CtrlI.
constexpr KeyEvent CtrlI{0x09, 0x17}, CtrlH{0x08, 0x23}, CtrlM{0x0D, 0x32}, CtrlC{0x03, 0x2E};

struct Row {
    // A hex escape runs on over any hex digits after it, so a row whose next character is one must
    // split the literal, as the row for Esc and then 1 does. The string ends at its first NUL, so
    // a row cannot hold that byte.
    const char* bytes;
    // The keys expected, in order. An empty list means that the sequence is recognised but gives
    // no key.
    std::vector<KeyEvent> keys;
};

const std::vector<Row>& sequence_table() {
    using namespace keys;
    static const std::vector<Row> rows = {
        // Arrows, CSI and SS3 (application cursor mode), with modifiers.
        {"\x1b[A", {Up}},
        {"\x1b[B", {Down}},
        {"\x1b[C", {Right}},
        {"\x1b[D", {Left}},
        {"\x1bOA", {Up}},
        {"\x1bOB", {Down}},
        {"\x1bOC", {Right}},
        {"\x1bOD", {Left}},
        {"\x1b[1;2A", {Up}},
        {"\x1b[1;5D", {KeyEvent{0, 0x73}}},
        {"\x1b[1;5C", {KeyEvent{0, 0x74}}},
        {"\x1b[1;5A", {}},
        {"\x1b[1;3B", {}},
        {"\x1bO5D", {KeyEvent{0, 0x73}}},
        // rxvt: Shift with lower-case CSI finals, Ctrl with SS3.
        {"\x1b[a", {Up}},
        {"\x1bOd", {KeyEvent{0, 0x73}}},
        // F1..F4 in every form: SS3, CSI n~, CSI P..S, the Linux console.
        {"\x1bOP", {F1}},
        {"\x1bOQ", {F2}},
        {"\x1bOR", {F3}},
        {"\x1bOS", {F4}},
        {"\x1b[11~", {F1}},
        {"\x1b[12~", {F2}},
        {"\x1b[13~", {F3}},
        {"\x1b[14~", {F4}},
        {"\x1b[P", {F1}},
        {"\x1b[Q", {F2}},
        {"\x1b[R", {F3}},
        {"\x1b[S", {F4}},
        {"\x1b[[A", {F1}},
        {"\x1b[[B", {F2}},
        {"\x1b[[C", {F3}},
        {"\x1b[[D", {F4}},
        {"\x1b[[E", {F5}},
        {"\x1b[1;2P", {KeyEvent{0, 0x54}}},
        {"\x1b[13;5~", {KeyEvent{0, 0x60}}},
        {"\x1b[1;3S", {KeyEvent{0, 0x6B}}},
        // F5..F10 and their modified forms; rxvt's shifted and Ctrl forms.
        {"\x1b[15~", {F5}},
        {"\x1b[17~", {F6}},
        {"\x1b[18~", {F7}},
        {"\x1b[19~", {F8}},
        {"\x1b[20~", {F9}},
        {"\x1b[21~", {F10}},
        {"\x1b[21;2~", {KeyEvent{0, 0x5D}}},
        {"\x1b[25~", {KeyEvent{0, 0x56}}},
        {"\x1b[34~", {KeyEvent{0, 0x5D}}},
        {"\x1b[11^", {KeyEvent{0, 0x5E}}},
        {"\x1b[23~", {}},
        {"\x1b[24~", {}},
        // Home and End in all four forms each; Page Up/Down, Insert, Delete.
        {"\x1b[H", {Home}},
        {"\x1bOH", {Home}},
        {"\x1b[1~", {Home}},
        {"\x1b[7~", {Home}},
        {"\x1b[F", {End}},
        {"\x1bOF", {End}},
        {"\x1b[4~", {End}},
        {"\x1b[8~", {End}},
        {"\x1b[5~", {PageUp}},
        {"\x1b[6~", {PageDown}},
        {"\x1b[2~", {Insert}},
        {"\x1b[3~", {Delete}},
        {"\x1b[1;5H", {KeyEvent{0, 0x77}}},
        {"\x1b[6;5~", {KeyEvent{0, 0x76}}},
        {"\x1b[5^", {KeyEvent{0, 0x84}}},
        // Shift+Tab: legacy and kitty.
        {"\x1b[Z", {ShiftTab}},
        {"\x1b[9;2u", {ShiftTab}},
        // Kitty keyboard protocol: the keys a plain terminal folds together.
        {"\x1b[105;5u", {CtrlI}},
        {"\x1b[104;5u", {CtrlH}},
        {"\x1b[109;5u", {CtrlM}},
        {"\x1b[9u", {Tab}},
        {"\x1b[13u", {Enter}},
        {"\x1b[127u", {Backspace}},
        {"\x1b[27u", {Esc}},
        {"\x1b[99;5u", {CtrlC}},
        {"\x1b[97;3u", {alt_key('a')}},
        {"\x1b[97;6u", {ctrl_key('a')}},
        {"\x1b[49;2u", {key_for_char('!')}},
        {"\x1b[127;5u", {CtrlBackspace}},
        {"\x1b[13;5u", {KeyEvent{0x0A, 0x1C}}},
        {"\x1b[105;5:1u", {CtrlI}},
        {"\x1b[105;5:2u", {CtrlI}},  // a key held down repeats
        {"\x1b[105;5:3u", {}},       // press and release events
        {"\x1b[57414u", {Enter}},
        {"\x1b[57399u", {key_for_char('0')}},
        {"\x1b[57441;2u", {}},
        {"\x1b[57419u", {Up}},
        // xterm modifyOtherKeys, both formats.
        {"\x1b[27;5;105~", {CtrlI}},
        {"\x1b[27;5;104~", {CtrlH}},
        {"\x1b[27;5;109~", {CtrlM}},
        {"\x1b[27;2;33~", {key_for_char('!')}},
        {"\x1b[27;5;9~", {}},
        {"\x1b[27;2;9~", {ShiftTab}},
        // Undo and redo: Ctrl+Z and Ctrl+Y raw, kitty and xterm; Ctrl+Shift+Z,
        // which only the last two tell from Ctrl+Z, as Ctrl+Y. Delete with a
        // modifier is no PC key.
        {"\x1a", {ctrl_key('z')}},
        {"\x19", {ctrl_key('y')}},
        {"\x1b[122;5u", {ctrl_key('z')}},
        {"\x1b[121;5u", {ctrl_key('y')}},
        {"\x1b[122;6u", {ctrl_key('y')}},
        {"\x1b[27;5;122~", {ctrl_key('z')}},
        {"\x1b[27;6;90~", {ctrl_key('y')}},
        {"\x1b[27;6;122~", {ctrl_key('y')}},
        {"\x1b[3;2~", {Delete}},
        {"\x1b[3;5~", {}},
        // Search and replace: Ctrl+F and Ctrl+R raw, kitty and xterm; Shift+F5
        // in the form of xterm and kitty (which keeps F5's legacy number), and rxvt's.
        {"\x06", {ctrl_key('f')}},
        {"\x12", {ctrl_key('r')}},
        {"\x1b[102;5u", {ctrl_key('f')}},
        {"\x1b[114;5u", {ctrl_key('r')}},
        {"\x1b[27;5;102~", {ctrl_key('f')}},
        {"\x1b[27;5;114~", {ctrl_key('r')}},
        {"\x1b[15;2~", {keys::ShiftF5}},
        {"\x1b[28~", {keys::ShiftF5}},
        // Legacy bytes of raw mode.
        {"\x7f", {Backspace}},
        {"\x08", {CtrlH}},
        {"\x09", {Tab}},
        {"\x0d", {Enter}},
        {"\x03", {CtrlC}},
        {"\x13", {ctrl_key('s')}},
        {"\x11", {ctrl_key('q')}},
        {"\x16", {ctrl_key('v')}},
        {"\x14", {ctrl_key('t')}},
        {"\x05", {ctrl_key('e')}},
        {"\x04", {ctrl_key('d')}},
        {" ", {Space}},
        {"aZ~\\", {key_for_char('a'), key_for_char('Z'), key_for_char('~'), key_for_char('\\')}},
        // Alt as an Esc prefix.
        {"\x1bx", {alt_key('x')}},
        {"\x1b"
         "1",
         {KeyEvent{0, 0x78}}},
        // Keypad in application mode.
        {"\x1bOM", {Enter}},
        {"\x1bOq", {key_for_char('1')}},
        // Unknown sequences and replies vanish whole, and the next key is intact.
        {"\x1b[202~x", {key_for_char('x')}},
        {"\x1b[?62;22cx", {key_for_char('x')}},
        {"\x1b[38;5;1mx", {key_for_char('x')}},
        {"\x1b[1;5Xx", {key_for_char('x')}},
        {"\x1b[1 qx", {key_for_char('x')}},
        {"\x1b[99999999999999999999999999999999999999~x", {key_for_char('x')}},
        // Several keys in one read.
        {"\x1b[A\x1b[B\x1bOPq", {Up, Down, F1, key_for_char('q')}},
    };
    return rows;
}

// Makes a row's bytes readable in a failure message, where a raw Esc sequence would act on the
// terminal showing it.
std::string printable(std::string_view bytes) {
    std::string text;
    for (char ch : bytes) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative; the range tests
        // below need 0 to 255.
        auto c = static_cast<unsigned char>(ch);
        // 0x1B is tested first because it is also below 0x20 and would otherwise fall into the
        // second case.
        text += c == 0x1B               ? std::string("ESC")
                : c < 0x20 || c >= 0x7F ? "\\x" + std::to_string(c)
                                        : std::string(1, ch);
    }
    return text;
}

// Both ways of reading must give the same keys. If only the second expectation fails, the fault
// lies in what the decoder carries from one feed to the next.
TEST(KeyDecoder, EverySequenceWholeAndSplitAcrossReads) {
    for (const Row& row : sequence_table()) {
        SCOPED_TRACE(printable(row.bytes));
        EXPECT_EQ(decode(row.bytes), row.keys);
        EXPECT_EQ(decode(row.bytes, true), row.keys) << "one byte a read";
    }
}

// Text: bracketed pastes and runs of characters beyond ASCII, each one
// keys::Paste with its UTF-8 bytes as they came (the host converts them).
struct TextRow {
    const char* what;
    std::string bytes;
    std::vector<KeyEvent> keys;
    std::vector<std::string> texts;
};

// Keys and texts come out of the decoder separately, so they are matched by order: the first text
// belongs to the first Paste, and so on.
struct Decoded {
    std::vector<KeyEvent> keys;
    std::vector<std::string> texts;
};

// Feeds as decode() does, but also collects the texts, which have to be taken from the same
// decoder before it goes out of scope.
Decoded decode_text(std::string_view bytes, bool byte_by_byte) {
    KeyDecoder decoder;
    Decoded decoded;
    auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (byte_by_byte) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            decoder.feed(std::span<const std::uint8_t>(data + i, 1),
                         static_cast<std::int64_t>(i) * 10, decoded.keys);
    } else {
        decoder.feed(std::span<const std::uint8_t>(data, bytes.size()), 0, decoded.keys);
    }
    // Must come before the texts are taken: a paste that is never closed, such as "\x1b[200~abc",
    // becomes a text only when its wait runs out.
    decoder.expire(1000000, decoded.keys);
    while (auto text = decoder.take_text()) decoded.texts.push_back(text->utf8);
    return decoded;
}

TEST(KeyDecoder, PastedTextWholeAndSplitAcrossReads) {
    using keys::Paste;
    // Typed after a text, x shows that the decoder has gone back to reading keys.
    const KeyEvent x = key_for_char('x');
    // Inside a paste only the whole "\x1b[201~" closes. In the cut-short row "\x1b[201b" and
    // "\x1b[20" each break off before the ~, so both stay in the text and the third attempt ends
    // it. Outside a paste, a byte beyond ASCII breaks off a sequence: in the last row Esc, [ and 1
    // are dropped, and the three bytes that follow are the text "あ".
    const TextRow rows[] = {
        {"a bracketed paste is one text",
         "\x1b[200~日本語のテキスト hello\x1b[201~x",
         {Paste, x},
         {"日本語のテキスト hello"}},
        {"line ends and TABs come as they are",
         "\x1b[200~a\r\nb\tc\rd\n\x1b[201~",
         {Paste},
         {"a\r\nb\tc\rd\n"}},
        {"an Esc and a sequence inside are text",
         "\x1b[200~a\x1b[Ab\x1b\x1b[201~",
         {Paste},
         {"a\x1b[Ab\x1b"}},
        {"a closing sequence cut short is text",
         "\x1b[200~a\x1b[201b\x1b[20\x1b[201~",
         {Paste},
         {"a\x1b[201b\x1b[20"}},
        {"two pastes", "\x1b[200~a\x1b[201~\x1b[200~b\x1b[201~", {Paste, Paste}, {"a", "b"}},
        {"an empty paste", "\x1b[200~\x1b[201~x", {x}, {}},
        {"a paste that never closes ends after the wait", "\x1b[200~abc", {Paste}, {"abc"}},
        {"characters beyond ASCII outside a paste",
         "\xe3\x81\x82x\xc3\xa9x",
         {Paste, x, Paste, x},
         {"あ", "é"}},
        {"a run of them ends before a key", "日本\x1b[A", {Paste, keys::Up}, {"日本"}},
        {"bytes that are no UTF-8 go with the text", "\xff\xe3\x81x", {Paste, x}, {"\xff\xe3\x81"}},
        {"after a cut-short sequence", "\x1b[1\xe3\x81\x82", {Paste}, {"あ"}},
    };
    for (const TextRow& row : rows) {
        for (bool split : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (split ? ", one byte a read" : ""));
            Decoded decoded = decode_text(row.bytes, split);
            EXPECT_EQ(decoded.keys, row.keys);
            EXPECT_EQ(decoded.texts, row.texts);
        }
    }
}

// A paste larger than the decoder keeps is cut on a whole character, and
// says so; it waits for its end PasteWaitMs from its last byte.
TEST(KeyDecoder, HugePasteIsCutOnACharacter) {
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    // Only the opening sequence for now. Its 6 bytes count towards the loop's limit, so the text
    // itself has at least MaxTextBytes + 94 bytes, still more than is kept.
    std::string bytes = "\x1b[200~";
    while (bytes.size() < MaxTextBytes + 100) bytes += "あ";
    auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    decoder.feed(std::span<const std::uint8_t>(data, bytes.size()), 0, keys);
    EXPECT_TRUE(keys.empty());
    // The read was at time 0, so the deadline equals the wait itself.
    EXPECT_EQ(decoder.deadline_ms(), PasteWaitMs);
    const std::string_view end = "\x1b[201~";
    // Arrives before the deadline, so it is the closing sequence that ends the paste, not the
    // wait. It must be recognised even though the text is already full.
    decoder.feed(std::span(reinterpret_cast<const std::uint8_t*>(end.data()), end.size()), 10,
                 keys);
    EXPECT_EQ(keys, std::vector<KeyEvent>{keys::Paste});
    auto text = decoder.take_text();
    // An assertion that stops the test, because the lines below dereference the text.
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->cut);
    EXPECT_LE(text->utf8.size(), MaxTextBytes);
    // Each "あ" is 3 bytes, so a remainder would mean that a character was cut in two.
    EXPECT_EQ(text->utf8.size() % 3, 0u);
    EXPECT_EQ(text->utf8.substr(text->utf8.size() - 3), "あ");
    // What was cut off must not turn up as a second text.
    EXPECT_FALSE(decoder.take_text());
}

// Starts at 1000 rather than 0, so that a deadline not counted from the time of the read would
// show.
TEST(KeyDecoder, LoneEscIsEscAfterTheWait) {
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    const std::uint8_t esc = 0x1B;
    decoder.feed(std::span(&esc, 1), 1000, keys);
    EXPECT_TRUE(keys.empty()) << "the rest of a sequence may follow";
    ASSERT_EQ(decoder.deadline_ms(), 1000 + EscWaitMs);
    // One millisecond early nothing may happen; at the deadline itself, below, the key is due.
    decoder.expire(1000 + EscWaitMs - 1, keys);
    EXPECT_TRUE(keys.empty());
    decoder.expire(1000 + EscWaitMs, keys);
    EXPECT_EQ(keys, std::vector<KeyEvent>{keys::Esc});
    // With nothing pending there is no deadline, so a caller has nothing to wake up for.
    EXPECT_FALSE(decoder.deadline_ms());
}

TEST(KeyDecoder, BytesAfterTheWaitAreKeysOfTheirOwn) {
    // Esc, a pause longer than the wait, then "[A" typed: Esc, '[' and 'A'.
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    const std::uint8_t esc = 0x1B;
    const std::uint8_t rest[] = {'[', 'A'};
    decoder.feed(std::span(&esc, 1), 0, keys);
    // No expire() comes between the reads, so feed() itself has to notice that the wait is over
    // and give the Esc before it looks at the new bytes. Within the wait, the same three bytes
    // would be Up.
    decoder.feed(std::span(rest), EscWaitMs + 5, keys);
    EXPECT_EQ(keys, (std::vector<KeyEvent>{keys::Esc, key_for_char('['), key_for_char('A')}));
}

// Unlike a lone Esc, which becomes a key when the wait ends, an unfinished sequence gives nothing:
// its bytes were not typed as text.
TEST(KeyDecoder, SequenceCutShortIsDroppedNotTyped) {
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    // Breaks off after the semicolon, with the second parameter and the final letter still to
    // come.
    const std::uint8_t head[] = {0x1B, '[', '1', ';'};
    decoder.feed(std::span(head), 0, keys);
    decoder.expire(EscWaitMs, keys);
    EXPECT_TRUE(keys.empty());
    const std::uint8_t next[] = {'x'};
    // If the head were still held, x would be read as part of that sequence instead of as a key.
    decoder.feed(std::span(next), EscWaitMs + 1, keys);
    EXPECT_EQ(keys, std::vector<KeyEvent>{key_for_char('x')});
}

// Esc followed by a printable character is Alt with that key, but a second Esc or a control byte
// does not combine: the first Esc is a key of its own. In "\x1b\x1b[A" the second Esc then starts
// a new sequence, which gives Up.
TEST(KeyDecoder, DoubleEscAndEscBeforeAControlByte) {
    EXPECT_EQ(decode("\x1b\x1b"), (std::vector<KeyEvent>{keys::Esc, keys::Esc}));
    EXPECT_EQ(decode("\x1b\x1b[A"), (std::vector<KeyEvent>{keys::Esc, keys::Up}));
    EXPECT_EQ(decode("\x1b\x0d"), (std::vector<KeyEvent>{keys::Esc, keys::Enter}));
}

TEST(KeyDecoder, KittyProtocolReplyIsNoticedAndSwallowed) {
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    // The ? sets this reply apart from a key report, which also ends in u, as "\x1b[9u" does for
    // Tab.
    std::string_view reply = "\x1b[?1u";
    decoder.feed(std::span(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()), 0,
                 keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.kitty_protocol_reported());
}

// Without the reset, the A would complete "\x1b[A" and give Up. It comes just 1 ms after the head,
// so the end of the wait cannot be what drops the partial sequence.
TEST(KeyDecoder, ResetDropsAPartialSequence) {
    KeyDecoder decoder;
    std::vector<KeyEvent> keys;
    const std::uint8_t head[] = {0x1B, '['};
    decoder.feed(std::span(head), 0, keys);
    decoder.reset();
    const std::uint8_t tail[] = {'A'};
    decoder.feed(std::span(tail), 1, keys);
    EXPECT_EQ(keys, std::vector<KeyEvent>{key_for_char('A')});
}

// A flush of the keys: what was decoded and not taken goes, and a paste under
// way is read on to its closing sequence and goes whole, so that none of its
// text is typed as keys; outside a paste it is a reset.
TEST(KeyDecoder, DiscardDropsAPasteUnderWayToItsEnd) {
    struct Case {
        const char* what;
        std::string before, after;   // fed before and after the discard
        std::vector<KeyEvent> keys;  // put out after the discard
        std::vector<std::string> texts;
    };
    const KeyEvent n = key_for_char('n');
    const Case cases[] = {
        {"a paste under way", "\x1b[200~abc", "dny\x1b[201~n", {n}, {}},
        {"a paste under way with an end marker half come", "\x1b[200~abc\x1b[20", "1~n", {n}, {}},
        {"a paste that never closes", "\x1b[200~abc", "dny", {}, {}},
        {"a paste decoded and not taken", "\x1b[200~abc\x1b[201~", "n", {n}, {}},
        {"a partial sequence", "\x1b[", "n", {n}, {}},
        {"the next paste comes out",
         "\x1b[200~abc",
         "\x1b[201~\x1b[200~x\x1b[201~",
         {keys::Paste},
         {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDecoder decoder;
        std::vector<KeyEvent> keys;
        decoder.feed(
            std::span(reinterpret_cast<const std::uint8_t*>(c.before.data()), c.before.size()), 0,
            keys);
        decoder.discard();
        keys.clear();
        decoder.feed(
            std::span(reinterpret_cast<const std::uint8_t*>(c.after.data()), c.after.size()), 1,
            keys);
        decoder.expire(1000000, keys);
        EXPECT_EQ(keys, c.keys);
        std::vector<std::string> texts;
        while (auto text = decoder.take_text()) texts.push_back(text->utf8);
        EXPECT_EQ(texts, c.texts);
    }
}

}  // namespace
}  // namespace ruk::term
