#include "input/user_dictionary_file.h"

#include <cstdio>
#include <vector>

#include "input/dictionary.h"
#include "input/dictionary_lock.h"
#include "input/own_dictionary_copy.h"

namespace ruk {

namespace {

// user.dic as it is now: none (an empty dictionary) when it does not exist.
UserDictionaryCheck read_user_file(const DosFiles& files, const std::string& path,
                                   UserDictionary& user) {
    user = UserDictionary();
    if (!files.exists(path)) return {};
    std::FILE* file = files.open(path, "rb");
    if (!file) return {UserDictionaryProblem::unreadable, 0};
    // One byte more than may be used tells a file that is too large.
    std::vector<std::uint8_t> bytes(UserDictionaryMaxBytes + 1);
    const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return {UserDictionaryProblem::unreadable, 0};
    bytes.resize(count);
    return user.parse(bytes);
}

UserEditOutcome apply(UserDictionary& user, const UserEdit& edit) {
    switch (edit.kind) {
        case UserEdit::Kind::add: return user.add_word(edit.reading, edit.word);
        case UserEdit::Kind::move_to_front: return user.move_to_front(edit.reading, edit.word);
        case UserEdit::Kind::remove: return user.remove_word(edit.reading, edit.word);
    }
    return UserEditOutcome::unchanged;
}

// A change that is not written: it holds in memory for the session.
UserUpdate for_session(UserDictionary& user, const UserEdit& edit, UserUpdateOutcome outcome) {
    switch (apply(user, edit)) {
        case UserEditOutcome::changed: return {outcome, {}};
        case UserEditOutcome::unchanged: return {UserUpdateOutcome::unchanged, {}};
        case UserEditOutcome::line_too_long: return {UserUpdateOutcome::line_too_long, {}};
    }
    return {UserUpdateOutcome::unchanged, {}};
}

}  // namespace

void load_user_dictionary(const DosFiles& files, std::string path, Dictionary& dictionary) {
    UserDictionaryFile& user_file = dictionary.user_file;
    user_file.path = std::move(path);
    user_file.kept = dictionary.window.keeps_learning();
    user_file.found = {};
    dictionary.user = UserDictionary();
    if (user_file.kept) user_file.found = read_user_file(files, user_file.path, dictionary.user);
}

UserUpdate update_user_dictionary(Dictionary& dictionary, const DosFiles& files,
                                  const UserEdit& edit) {
    UserDictionaryFile& user_file = dictionary.user_file;
    if (!user_file.kept) return for_session(dictionary.user, edit, UserUpdateOutcome::not_kept);
    if (!user_file.found.ok())
        return for_session(dictionary.user, edit, UserUpdateOutcome::damaged);
    // user.dic is written under the lock on the user's own jisyo.dic.
    make_pending_own_copy(dictionary, files);
    if (!user_file.kept) return for_session(dictionary.user, edit, UserUpdateOutcome::not_kept);

    const DictionaryLock lock(dictionary.window);
    if (lock.given_up())
        return for_session(dictionary.user, edit, UserUpdateOutcome::dictionary_busy);
    UserDictionary fresh;
    if (UserDictionaryCheck check = read_user_file(files, user_file.path, fresh); !check.ok()) {
        // Damaged since start-up (edited by hand meanwhile): from now on it
        // is left alone like one damaged from the start.
        user_file.found = check;
        return for_session(dictionary.user, edit, UserUpdateOutcome::damaged);
    }
    const UserEditOutcome outcome = apply(fresh, edit);
    if (outcome == UserEditOutcome::line_too_long) return {UserUpdateOutcome::line_too_long, {}};
    UserUpdate update{UserUpdateOutcome::unchanged, {}};
    if (outcome == UserEditOutcome::changed) {
        const std::vector<std::uint8_t> bytes = fresh.file_bytes();
        if (bytes.size() > UserDictionaryMaxBytes)
            update.outcome = UserUpdateOutcome::too_large;
        else if (files.replace_file(user_file.path, bytes, &update.error) == ReplaceResult::ok)
            update.outcome = UserUpdateOutcome::written;
        else
            update.outcome = UserUpdateOutcome::write_failed;
    }
    dictionary.user = std::move(fresh);
    return update;
}

}  // namespace ruk
