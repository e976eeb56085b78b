#include "input/load_dictionary.h"

#include <cstdio>
#include <string>

#include "input/dictionary.h"
#include "input/user_dictionary_file.h"
#include "platform/data_file_paths.h"
#include "platform/own_data_file.h"
#include "platform/platform.h"

namespace ruk {

namespace {

constexpr const char* FallbackIndexPath = "c:\\dic\\jisyo.idx";
constexpr const char* FallbackCandidatePath = "c:\\dic\\jisyo.dic";

// Whole records until the file runs out (a partial last record is ignored);
// false when the file holds more than IndexCapacity of them.
bool read_index(std::FILE* file, DictionaryIndex& index) {
    index.index_count = 0;
    std::uint8_t bytes[IndexRecordBytes];
    while (std::fread(bytes, 1, IndexRecordBytes, file) == IndexRecordBytes) {
        if (index.index_count == IndexCapacity) return false;
        index.records[static_cast<std::size_t>(index.index_count++)] = decode_index_record(bytes);
    }
    return true;
}

// -1 when the size cannot be learnt; no range then fits in the file.
std::int64_t file_size(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return size;
}

const char* problem_message(IndexProblem problem) {
    switch (problem) {
        case IndexProblem::offsets_descend: return "ERROR --- JISYO.IDX offsets do not ascend !!\n";
        case IndexProblem::range_too_long:
            return "ERROR --- JISYO.IDX has a range longer than 26624 bytes !!\n";
        case IndexProblem::range_outside_file:
            return "ERROR --- JISYO.IDX points outside JISYO.DIC !!\n";
        case IndexProblem::none: break;
    }
    return nullptr;
}

}  // namespace

std::optional<DictionaryLoadFailure> open_dictionary(const DosFiles& files,
                                                     const DataFilePaths& paths,
                                                     Dictionary& dictionary,
                                                     std::optional<SkippedDataFile>& skipped) {
    // Learning rewrites jisyo.dic, and only the user's own pair may be
    // rewritten: without one on the program's own drive, the installed pair
    // is read until the first write, which copies it there first
    // (own_dictionary_copy.h). Where no copy can be made, the installed pair
    // is held in memory and learning lasts only the session.
    dictionary.pending_copy.reset();
    if (!files.exists(paths.candidate_path) && files.can_copy_to_own_drive(paths.candidate_path))
        dictionary.pending_copy = PendingOwnCopy{paths.index_path, paths.candidate_path};

    // The two files go together: when either of the user's is there but
    // cannot be used, the installed pair is read instead.
    const OwnDataFile own_index = check_own_data_file(files, paths.index_path);
    const OwnDataFile own_candidates = check_own_data_file(files, paths.candidate_path);
    skipped = own_index.skipped ? own_index.skipped : own_candidates.skipped;
    const bool installed = skipped || dictionary.pending_copy;
    const std::string index_path = installed ? FallbackIndexPath : paths.index_path;
    const std::string candidate_path = installed ? FallbackCandidatePath : paths.candidate_path;

    std::string failure;
    std::FILE* index_file = files.open_first({index_path, FallbackIndexPath}, "rb", failure);
    if (!index_file) return DictionaryLoadFailure{"ERROR --- cannot open JISYO.IDX !!\n", failure};
    bool index_fits = read_index(index_file, dictionary.index);
    std::fclose(index_file);

    // The installed jisyo.dic is never opened for writing. While the user's
    // copy is pending it is read from the file, which nothing writes;
    // otherwise it, and a derived one that may not be written, are held in
    // memory, and learning lasts only the session.
    std::FILE* candidate_file = nullptr;
    if (dictionary.pending_copy)
        candidate_file = files.open(FallbackCandidatePath, "rb");
    else if (!skipped)
        candidate_file = files.open(candidate_path, "r+b");
    const bool read_from_file = candidate_file != nullptr;
    if (!candidate_file)
        candidate_file = files.open_first({candidate_path, FallbackCandidatePath}, "rb", failure);
    if (!candidate_file)
        return DictionaryLoadFailure{"ERROR --- cannot open JISYO.DIC !!\n", failure};
    const std::int64_t candidate_bytes = file_size(candidate_file);
    // From here the window owns the file and closes it on every way out.
    if (read_from_file)
        dictionary.window.attach(candidate_file);
    else if (!dictionary.window.attach_copy(candidate_file))
        return DictionaryLoadFailure{"ERROR --- cannot open JISYO.DIC !!\n", {}};
    // A failure from here on leaves the dictionary without its file again.
    const auto refuse = [&dictionary](const char* message) {
        dictionary.window.attach(nullptr);
        return DictionaryLoadFailure{message, {}};
    };

    // An index outside the format would send the search past its buffers or
    // past the file; it is refused here, while the screen is still text.
    if (!index_fits) return refuse("ERROR --- JISYO.IDX has more than 100 records !!\n");
    if (const char* message = problem_message(check_index(dictionary.index, candidate_bytes)))
        return refuse(message);
    if (!dictionary.window.reserve()) return refuse("ERROR --- cannot allocate 26K !!\n");
    load_user_dictionary(files, paths.user_dictionary_path, dictionary);
    return std::nullopt;
}

std::optional<SkippedDataFile> load_dictionary(Platform& platform, const DataFilePaths& paths,
                                               Dictionary& dictionary) {
    std::optional<SkippedDataFile> skipped;
    if (const auto failure = open_dictionary(platform.files(), paths, dictionary, skipped)) {
        platform.console_print(failure->message);
        platform.error_write(failure->error_line);
        platform.exit_program(-1);
    }
    return skipped;
}

}  // namespace ruk
