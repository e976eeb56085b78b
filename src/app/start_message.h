// How the start message is laid out on the status row: the document's name and
// how it was opened, then the notices about it (a recovery file, a data file
// of the user's own that was skipped, learning that is not kept, user.dic not
// used). What fits on one row is one row; otherwise the notices that fit are
// shown whole, each row but the last ends with a mark that asks for a key,
// and the rest follow on the next row. A notice is cut between rows only when
// it alone is longer than a row, and then between two characters. Pure: the
// texts are Shift-JIS bytes, one cell a byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruk {

struct StartMessageParts {
    std::string opening;  // 「【MEMO.TXT】を開きました」 and the like
    // Each begins with the one full-width character that joins it to what
    // stands before it on its row (「　」 or 「。」); a notice that begins a
    // row is shown without it.
    std::vector<std::string> notices;
};

// The rows to show one after the other, each at most `row_cells` cells;
// every row but the last ends with `more_mark`.
std::vector<std::string> start_message_rows(const StartMessageParts& parts,
                                            std::string_view more_mark, int row_cells);

}  // namespace ruk
