#include "app/start_message.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// The bytes of the first character of s (a lone lead byte at the end is one).
std::size_t first_char_bytes(std::string_view s) {
    return is_lead_byte(static_cast<std::uint8_t>(s[0])) && s.size() > 1 ? 2 : 1;
}

// The bytes of the whole characters that begin s and fit in `cells`.
std::size_t fitting_bytes(std::string_view s, std::size_t cells) {
    std::size_t taken = 0;
    while (taken < s.size()) {
        const std::size_t width = first_char_bytes(s.substr(taken));
        if (taken + width > cells) break;
        taken += width;
    }
    return taken;
}

struct Piece {
    std::string_view joiner;  // shown only after something on the same row
    std::string_view body;
};

}  // namespace

std::vector<std::string> start_message_rows(const StartMessageParts& parts,
                                            std::string_view more_mark, int row_cells) {
    std::vector<Piece> pieces{{{}, parts.opening}};
    for (const std::string& notice : parts.notices) {
        if (notice.empty()) continue;
        const std::size_t joiner = first_char_bytes(notice);
        pieces.push_back(
            {std::string_view(notice).substr(0, joiner), std::string_view(notice).substr(joiner)});
    }
    const auto row_room = static_cast<std::size_t>(row_cells);
    // A row that another follows keeps room for the mark, and for at least
    // one character beside it.
    assert(row_room >= more_mark.size() + 2);
    const std::size_t room_before_more = row_room - more_mark.size();

    std::vector<std::string> rows(1);
    auto joined_size = [&](const Piece& piece) {
        return (rows.back().empty() ? 0 : piece.joiner.size()) + piece.body.size();
    };
    auto append = [&](const Piece& piece) {
        if (!rows.back().empty()) rows.back() += piece.joiner;
        rows.back() += piece.body;
    };
    // The cells of what follows pieces[k] when it is all on one row.
    auto size_after = [&](std::size_t k) {
        std::size_t size = 0;
        for (++k; k < pieces.size(); ++k) size += pieces[k].joiner.size() + pieces[k].body.size();
        return size;
    };
    std::size_t next = 0;
    while (next < pieces.size()) {
        Piece& piece = pieces[next];
        const std::size_t here = rows.back().size() + joined_size(piece);
        // All that is left fits on this row: it is the last one.
        if (here + size_after(next) <= row_room) {
            for (; next < pieces.size(); ++next) append(pieces[next]);
            break;
        }
        if (here <= room_before_more) {
            append(piece);
            ++next;
            continue;
        }
        // Whole on a row of its own: on the next one.
        const bool fits_a_row = piece.body.size() <= room_before_more ||
                                piece.body.size() + size_after(next) <= row_room;
        if (fits_a_row && !rows.back().empty()) {
            rows.emplace_back();
            continue;
        }
        // Longer than any row: its first characters fill this one.
        const std::size_t joiner = rows.back().empty() ? 0 : piece.joiner.size();
        const std::size_t used = rows.back().size() + joiner;
        const std::size_t taken =
            used < room_before_more ? fitting_bytes(piece.body, room_before_more - used) : 0;
        if (taken > 0) {
            append({piece.joiner, piece.body.substr(0, taken)});
            piece.body.remove_prefix(taken);
        }
        rows.emplace_back();
    }
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) rows[row] += more_mark;
    return rows;
}

}  // namespace ruk
