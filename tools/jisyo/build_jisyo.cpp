// build_jisyo: merging the SKK sources and the word counts, ordering each line
// by value, filling each first-character group by value per byte, and writing
// jisyo.dic and jisyo.idx.
#include <algorithm>
#include <limits>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

#include "skk_convert.h"

namespace ruk::jisyo {

namespace {

// Values are counts scaled by kCountScale plus a prior below kCountScale, so
// one counted occurrence outweighs any prior.
constexpr std::uint64_t kCountScale = 1000;
constexpr std::uint64_t kPriorKnown = 400;  // the morphological dictionary knows the pair
constexpr std::uint64_t kPriorTier = 400;   // the smallest tier; less for later tiers
constexpr std::uint64_t kPriorPlace = 200;  // first in SKK's order; less further on
constexpr std::size_t kNotInSkk = std::numeric_limits<std::size_t>::max();

struct Candidate {
    std::string text;
    std::size_t tier = kNotInSkk;   // first source that lists it
    std::size_t place = kNotInSkk;  // place in SKK's merged order
    bool whole = false;             // listed by a kept_whole source
    bool known = false;             // the table lists it with count 0
    std::uint64_t count = 0;
    std::uint64_t value = 0;
};

struct Reading {
    std::size_t tier = 0;  // first source that has the reading; the table's slot if none
    std::vector<Candidate> candidates;
};

// " /" after the reading and CR LF after the last slash.
std::size_t line_overhead(const std::string& reading) {
    return reading.size() + 4;
}

void put_le(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t prior(const Candidate& c, std::size_t sources) {
    std::uint64_t p = c.known ? kPriorKnown : 0;
    if (c.tier != kNotInSkk) p += kPriorTier * (sources - c.tier) / sources;
    if (c.place != kNotInSkk) p += kPriorPlace / (1 + c.place);
    return std::min<std::uint64_t>(p, kCountScale - 1);
}

Candidate* find_candidate(Reading& r, const std::string& text) {
    for (Candidate& c : r.candidates)
        if (c.text == text) return &c;
    return nullptr;
}

std::unordered_map<std::string, Reading> merge_sources(const std::vector<Source>& tiers,
                                                       BuildResult& result) {
    const std::size_t n = tiers.size();
    std::unordered_map<std::string, Reading> merged;
    // The large source's order first, then the others in tier order; within a
    // source, a repeated reading's later entries after its first.
    std::vector<std::size_t> order{n - 1};
    for (std::size_t t = 0; t + 1 < n; ++t) order.push_back(t);
    for (std::size_t t = 0; t < n; ++t) {
        for (const Entry& e : tiers[t].entries) {
            auto [it, fresh] = merged.try_emplace(e.reading);
            if (fresh) {
                it->second.tier = t;
                ++result.tiers[t].total;
            }
        }
    }
    for (std::size_t t : order) {
        for (const Entry& e : tiers[t].entries) {
            Reading& r = merged[e.reading];
            for (const std::string& text : e.candidates) {
                Candidate* c = find_candidate(r, text);
                if (c == nullptr) {
                    r.candidates.push_back({text, t, r.candidates.size()});
                    c = &r.candidates.back();
                }
                c->tier = std::min(c->tier, t);
                c->whole = c->whole || tiers[t].kept_whole;
            }
        }
    }
    return merged;
}

void add_counts(std::unordered_map<std::string, Reading>& merged,
                const std::vector<WordCount>& counts, std::size_t table_tier,
                const BuildOptions& options, BuildResult& result) {
    for (const WordCount& w : counts) {
        auto it = merged.find(w.reading);
        Candidate* c = it == merged.end() ? nullptr : find_candidate(it->second, w.word);
        if (c == nullptr) {
            if (w.count < options.min_count_to_add) continue;
            if (it == merged.end()) {
                it = merged.try_emplace(w.reading).first;
                it->second.tier = table_tier;
                ++result.tiers[table_tier].total;
            }
            it->second.candidates.push_back({w.word});
            c = &it->second.candidates.back();
            ++result.candidates_added;
        }
        c->count += w.count;
        c->known = c->known || w.count == 0;
    }
}

struct Line {
    std::string reading;
    std::size_t tier = 0;
    std::vector<Candidate> candidates;  // by value, highest first
    std::vector<bool> kept;             // parallel to candidates

    std::size_t bytes() const {
        std::size_t len = line_overhead(reading);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (kept[i]) len += candidates[i].text.size() + 1;
        return len;
    }
    bool any_kept() const { return std::find(kept.begin(), kept.end(), true) != kept.end(); }
    std::string text() const {
        std::string out = reading + " /";
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (kept[i]) out += candidates[i].text + "/";
        return out + "\r\n";
    }
};

// Drops the lowest-valued candidates until the line fits kMaxLineBytes
// (candidates of kept_whole sources last), leaving at least one.
bool shorten_line(Line& line) {
    bool shortened = false;
    for (bool whole_too : {false, true}) {
        for (std::size_t i = line.candidates.size(); i-- > 1 && line.bytes() > kMaxLineBytes;) {
            if (!line.kept[i] || (line.candidates[i].whole && !whole_too)) continue;
            line.kept[i] = false;
            shortened = true;
        }
    }
    for (std::size_t i = line.candidates.size(); i-- > 0;)
        if (!line.kept[i]) line.candidates.erase(line.candidates.begin() + static_cast<long>(i));
    line.kept.assign(line.candidates.size(), true);
    return shortened;
}

// Fills a group over kMaxGroupBytes: the kept_whole candidates first, then the
// others by value per byte, each line's in its own order. Returns the
// candidates left out.
std::size_t fill_group(std::vector<Line>& lines, std::uint16_t key, BuildResult& result) {
    std::size_t used = 0;
    for (Line& l : lines) {
        for (std::size_t i = 0; i < l.candidates.size(); ++i) l.kept[i] = l.candidates[i].whole;
        if (l.any_kept()) used += l.bytes();
    }
    if (used > kMaxGroupBytes)
        result.errors.push_back("group " + std::to_string(key) + ": the entries kept whole take " +
                                std::to_string(used) + " bytes, more than " +
                                std::to_string(kMaxGroupBytes));

    // The next candidate each line can take: value over the bytes it adds.
    struct Next {
        std::uint64_t value;
        std::size_t cost;
        std::size_t line;
        std::size_t index;
    };
    auto less_dense = [&lines](const Next& a, const Next& b) {
        const std::uint64_t av = a.value * b.cost;
        const std::uint64_t bv = b.value * a.cost;
        if (av != bv) return av < bv;
        if (a.line != b.line) return lines[a.line].reading > lines[b.line].reading;
        return a.index > b.index;
    };
    std::priority_queue<Next, std::vector<Next>, decltype(less_dense)> queue(less_dense);
    auto push_next = [&](std::size_t li, std::size_t from) {
        const Line& l = lines[li];
        for (std::size_t i = from; i < l.candidates.size(); ++i) {
            if (l.kept[i]) continue;
            std::size_t cost = l.candidates[i].text.size() + 1;
            if (!l.any_kept()) cost += line_overhead(l.reading);
            queue.push({l.candidates[i].value + 1, cost, li, i});
            return;
        }
    };
    for (std::size_t li = 0; li < lines.size(); ++li) push_next(li, 0);
    while (!queue.empty()) {
        const Next next = queue.top();
        queue.pop();
        if (used + next.cost > kMaxGroupBytes) continue;  // the rest of that line stays out
        used += next.cost;
        lines[next.line].kept[next.index] = true;
        push_next(next.line, next.index + 1);
    }

    std::size_t left_out = 0;
    for (const Line& l : lines)
        left_out += static_cast<std::size_t>(std::count(l.kept.begin(), l.kept.end(), false));
    return left_out;
}

}  // namespace

BuildResult build_jisyo(const std::vector<Source>& tiers, const std::vector<WordCount>& counts,
                        const BuildOptions& options) {
    BuildResult result;
    const std::size_t n = tiers.size();
    for (const Source& s : tiers) result.tiers.push_back({s.name, 0, 0});
    result.tiers.push_back({"table", 0, 0});
    std::unordered_map<std::string, Reading> merged;
    if (n > 0) merged = merge_sources(tiers, result);
    add_counts(merged, counts, n, options, result);

    std::map<std::uint16_t, std::vector<Line>> groups;
    for (auto& [reading, r] : merged) {
        for (Candidate& c : r.candidates) c.value = c.count * kCountScale + prior(c, n);
        std::stable_sort(r.candidates.begin(), r.candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
        Line line{reading, r.tier, std::move(r.candidates), {}};
        line.kept.assign(line.candidates.size(), true);
        if (shorten_line(line)) ++result.lines_shortened;
        groups[first_char_key(reading)].push_back(std::move(line));
    }

    result.groups = groups.size();
    if (groups.size() + 1 > kMaxRecords)
        result.errors.push_back(std::to_string(groups.size()) + " groups; the index holds " +
                                std::to_string(kMaxRecords - 1) + " and its terminator");

    for (auto& [key, lines] : groups) {
        std::size_t total = 0;
        for (const Line& l : lines) total += l.bytes();
        if (total > kMaxGroupBytes) {
            ++result.groups_cut;
            result.candidates_trimmed += fill_group(lines, key, result);
        }
        std::vector<std::string> texts;
        for (const Line& l : lines) {
            if (!l.any_kept()) continue;
            texts.push_back(l.text());
            ++result.tiers[l.tier].kept;
        }
        // std::string compares as unsigned char, the order the editor searches in.
        std::sort(texts.begin(), texts.end());
        put_le(result.idx, key, 2);
        put_le(result.idx, static_cast<std::uint32_t>(result.dic.size()), 4);
        for (const std::string& t : texts) result.dic += t;
    }
    put_le(result.idx, kTerminatorKey, 2);
    put_le(result.idx, static_cast<std::uint32_t>(result.dic.size()), 4);
    return result;
}

}  // namespace ruk::jisyo
