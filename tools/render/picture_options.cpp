/*
 * Turns the command line of ruk-picture into either a set of options or one line of error text.
 * parse_options walks the arguments once, left to right, and returns at the first mistake; a scale
 * goes through parse_scale, which has parse_factor read each number. Nothing here prints or opens
 * a file, so showing Usage or the error is left to the caller.
 */
#include "picture_options.h"

#include <charconv>

namespace ruk::picture {

// Nothing ties this text to parse_options: an option added or renamed there has to be changed here
// by hand.
const char* const Usage =
    "usage: ruk-picture [options] DOCUMENT\n"
    "Runs ruk on DOCUMENT (a copy in a scratch folder; the file itself is never\n"
    "changed), types the key script and writes the screen as a PNG when the\n"
    "program waits for a key after the last one. Prints the screen as text.\n"
    "  -k, --keys SCRIPT       keys, e.g. 'nihongo Space Enter \"a b\" C-i F3'\n"
    "  -f, --keys-file FILE    the key script from a file (# starts a comment)\n"
    "  -o, --output FILE       the picture (default ruk.png)\n"
    "  -s, --scale AxD         whole-pixel scale across x down, or one number\n"
    "                          for both; 2x5 gives the window's 1280x1000\n"
    "  -d, --data DIR          the folder holding font/ and dic/\n"
    "                          (default: share/ruk beside the program's bin/)\n"
    "  -p, --paste TEXT        the text (UTF-8) that a Paste key of the script\n"
    "                          pastes; once for each Paste, in order\n"
    "  -w, --saved FILE        copies the document as the keys left it on disk\n"
    "                          (after an F2 save) to FILE\n"
    "  -D, --dictionary STATE  coming: the dictionary is still on its way, as the\n"
    "                          web page fetches it; the run ends at the first\n"
    "                          conversion's wait for it, which the picture shows;\n"
    "                          absent: it never comes\n"
    "  -h, --help              this text\n";

namespace {

std::optional<int> parse_factor(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end test is what refuses "2a". Empty text and numbers too large for an int come back as
    // errors.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 16)
        return std::nullopt;
    return value;
}

}  // namespace

// "2x5" gives 2 across and 5 down; "3" gives 3 for both.
std::optional<std::pair<int, int>> parse_scale(std::string_view text) {
    std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        auto both = parse_factor(text);
        if (!both) return std::nullopt;
        return std::pair{*both, *both};
    }
    auto across = parse_factor(text.substr(0, cross));
    // Only the first x splits the text: "2x5x1" leaves "5x1" here, which parse_factor refuses, as
    // it does the empty side of "2x".
    auto down = parse_factor(text.substr(cross + 1));
    if (!across || !down) return std::nullopt;
    return std::pair{*across, *down};
}

// On failure the options are nullopt and the message is set; on success the message is empty. A
// repeated output, scale, folder, saved file or dictionary state replaces the earlier one.
ParseResult parse_options(const std::vector<std::string_view>& args) {
    Options options;
    bool have_document = false;
    bool have_keys = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Moves i onto the value, so the loop's own step then passes it. The value is taken even
        // if it starts with a dash: "-o -h" names the output "-h".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Returns before the document check, so help needs no document, but a mistake further left
        // is still reported instead.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return {options, {}};
        }
        if (arg == "-k" || arg == "--keys" || arg == "-f" || arg == "--keys-file") {
            auto text = value();
            if (!text) return {std::nullopt, std::string(arg) + " needs a value"};
            // One flag serves both forms, so a script and a key file also exclude each other.
            if (have_keys) return {std::nullopt, "give the keys once"};
            have_keys = true;
            if (arg == "-k" || arg == "--keys")
                options.key_script = std::string(*text);
            else
                options.keys_file = std::string(*text);
        } else if (arg == "-o" || arg == "--output") {
            auto text = value();
            if (!text || text->empty())
                return {std::nullopt, std::string(arg) + " needs a file name"};
            options.output = std::string(*text);
        } else if (arg == "-s" || arg == "--scale") {
            auto text = value();
            auto scale = text ? parse_scale(*text) : std::nullopt;
            if (!scale) return {std::nullopt, "the scale is AxD or one number, each 1 to 16"};
            options.scale_x = scale->first;
            options.scale_y = scale->second;
        } else if (arg == "-d" || arg == "--data") {
            auto text = value();
            if (!text || text->empty()) return {std::nullopt, std::string(arg) + " needs a folder"};
            options.data_root = std::string(*text);
        } else if (arg == "-p" || arg == "--paste") {
            auto text = value();
            if (!text) return {std::nullopt, std::string(arg) + " needs a text"};
            // Pastes add up in the order given.
            options.pastes.emplace_back(*text);
        } else if (arg == "-w" || arg == "--saved") {
            auto text = value();
            if (!text || text->empty())
                return {std::nullopt, std::string(arg) + " needs a file name"};
            options.saved = std::string(*text);
        } else if (arg == "-D" || arg == "--dictionary") {
            auto text = value();
            // A missing value equals neither word and so ends in the error below.
            if (text == "coming")
                options.dictionary = DictionaryState::coming;
            else if (text == "absent")
                options.dictionary = DictionaryState::absent;
            else
                return {std::nullopt, std::string(arg) + " is coming or absent"};
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to count as an option and is taken as the document.
            return {std::nullopt, "unknown option " + std::string(arg)};
        } else {
            if (have_document) return {std::nullopt, "give one document"};
            have_document = true;
            options.document = std::string(arg);
        }
    }
    if (!have_document) return {std::nullopt, "no document given"};
    return {options, {}};
}

}  // namespace ruk::picture
