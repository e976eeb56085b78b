// A dictionary loaded the way start-up loads it, from files a test writes
// into its own data root.
#pragma once

#include <cstdint>
#include <string>

#include "app/file_names.h"
#include "host_headless/headless_platform.h"
#include "input/dictionary.h"
#include "input/find_reading.h"
#include "input/load_dictionary.h"
#include "support/dictionary_files.h"
#include "support/temp_dir.h"

namespace ruk::test {

// Shift-JIS bytes as the operations take them.
inline const std::uint8_t* sjis_bytes(const std::string& sjis) {
    return reinterpret_cast<const std::uint8_t*>(sjis.c_str());
}

class LoadedDictionary {
  public:
    explicit LoadedDictionary(const DictionaryFiles& files) : platform(dir.path()) {
        write_dictionary(dir.path(), files);
        load_dictionary(platform, derive_data_paths("c:"), dictionary);
    }
    // A data root of a real dictionary (read, never written by the search).
    explicit LoadedDictionary(const std::filesystem::path& data_root) : platform(data_root) {
        load_dictionary(platform, derive_data_paths("c:"), dictionary);
    }

    std::int32_t find(const std::string& sjis) {
        return find_reading(dictionary, sjis_bytes(sjis));
    }
    std::string file() const { return dir.read("dic/jisyo.dic"); }
    void rewrite_file(const std::string& bytes) const { dir.write("dic/jisyo.dic", bytes); }

    TempDir dir;
    HeadlessPlatform platform;
    Dictionary dictionary;
};

}  // namespace ruk::test
