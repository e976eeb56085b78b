// One run of the editor with the invariant checker after every key, shared
// by the fuzz sessions.
#pragma once

#include <string>
#include <vector>

#include "app/invariant_checker.h"
#include "host_headless/session.h"

namespace ruk::fuzz {

// Runs the session on the arguments and keys (a key list or a key script);
// the checker's first fault with the key it came after, or empty.
template <typename Keys>
std::string run_checked(HeadlessSession& session, const std::vector<std::string>& args,
                        const Keys& keys) {
    struct BrokenInvariant {
        std::string fault;
    };
    InvariantChecker checker;
    session.editor.after_key = [&checker](Editor& editor) {
        std::string fault = checker.check(editor);
        if (!fault.empty()) throw BrokenInvariant{fault};
    };
    try {
        session.run(args, keys);
    } catch (const BrokenInvariant& broken) {
        return broken.fault + " (after key " + std::to_string(session.platform.keys_read()) + ")";
    }
    return {};
}

}  // namespace ruk::fuzz
