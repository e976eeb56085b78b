/*
 * Opens a data file on the own drive once for reading, measures it and closes it again, so the
 * caller gets a verdict and not a handle.
 */
#include "platform/own_data_file.h"

#include <cerrno>
#include <cstdio>

namespace ruk {

namespace {

std::string file_name_of(std::string_view dos_path) {
    // Either separator counts: "C:\DATA/font.16" gives "font.16".
    std::size_t last = dos_path.find_last_of("\\/");
    return std::string(last == std::string_view::npos ? dos_path : dos_path.substr(last + 1));
}

}  // namespace

OwnDataFile check_own_data_file(const DosFiles& files, std::string_view dos_path,
                                std::int64_t size_bytes) {
    if (!files.on_own_drive(dos_path)) return {true, std::nullopt};
    if (!files.exists(dos_path)) return {};
    auto skipped = [&](SkippedDataFile::Reason reason) {
        return OwnDataFile{false, SkippedDataFile{file_name_of(dos_path), reason}};
    };
    FileError error;
    std::FILE* file = files.open(dos_path, "rb", &error);
    if (!file)
        return skipped(error.not_regular || error.error_number == EISDIR
                           ? SkippedDataFile::Reason::not_regular
                           : SkippedDataFile::Reason::unreadable);
    // A failed seek or tell gives -1, which matches no required size and so ends as wrong_size;
    // without a required size it is ignored.
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    if (size_bytes >= 0 && size != size_bytes) return skipped(SkippedDataFile::Reason::wrong_size);
    return {true, std::nullopt};
}

}  // namespace ruk
