/*
 * Turns a run's ending into the words for a failed row, a verdict or a failed compile: each public
 * function looks up the ending's description in the shared table, picks one of its phrases and has
 * the limit put into it.
 */
#include "endings.hpp"

namespace judge {

namespace {

// description_of finds an ending at its own place.
constexpr bool each_at_its_place()
{
    for (std::size_t i = 0; i < endings.size(); ++i) {
        if (static_cast<std::size_t>(endings[i].ending) != i) {
            return false;
        }
    }
    return true;
}
// The lookup indexes the table by the ending's numeric value without searching, so a reordered row
// would silently give another ending's words; this stops the build instead.
static_assert(each_at_its_place());
static_assert(endings.back().ending == runner::ending::diverged, "every ending is described");

// The words with the ending's limit where {} stands.
std::string filled(std::string_view words, const ending_description& ending,
                   const runner::limits& limit)
{
    const std::size_t at = words.find("{}");
    // Words without {} come back unchanged, such as "the memory limit", and so do the empty words
    // of an ending like exited, whose limit function is null and must not be called.
    if (at == std::string_view::npos || ending.limit == nullptr) {
        return std::string(words);
    }
    // Only the first {} is replaced, its two characters skipped: "after {}" with a limit of "10 s"
    // gives "after 10 s".
    return std::string(words.substr(0, at)) + ending.limit(limit) +
           std::string(words.substr(at + 2));
}

} // namespace

std::string run_words(runner::ending ending, const runner::limits& limit)
{
    const ending_description& described = description_of(ending);
    return filled(described.run, described, limit);
}

std::string verdict_words(runner::ending ending, const runner::limits& limit)
{
    const ending_description& described = description_of(ending);
    return filled(described.verdict, described, limit);
}

std::string compile_words(runner::ending ending, const runner::limits& limit)
{
    const ending_description& described = description_of(ending);
    return filled(described.compile, described, limit);
}

} // namespace judge
