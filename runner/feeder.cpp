#include "feeder.hpp"

#include <algorithm>

namespace runner {

namespace {

// What ends the input on a terminal: the end-of-file key, which ends the input when it is typed
// at the start of a line; after a line typed without its newline, it first hands that line over.
std::string end_of_file_keys(bool at_line_start)
{
    const std::string key(1, '\x04');
    return at_line_start ? key : key + key;
}

} // namespace

answer_feeder::answer_feeder(std::vector<step> steps, bool terminal)
    : steps(std::move(steps)),
      terminal(terminal)
{
}

void answer_feeder::printed(std::string_view output, bool output_closed)
{
    while (pending.empty() && next_step < steps.size() && !went_astray) {
        const std::string wanted = expected_so_far + steps[next_step].output;
        const std::size_t common = std::min(wanted.size(), output.size());
        if (output.substr(0, common) != std::string_view(wanted).substr(0, common)) {
            went_astray = true;
        } else if (output.size() >= wanted.size() || output_closed) {
            expected_so_far = wanted;
            pending = steps[next_step].answer;
            ++next_step;
        } else {
            break;
        }
    }
    const bool answers_over = next_step == steps.size() || went_astray;
    if (pending.empty() && answers_over && terminal && !end_typed) {
        pending = end_of_file_keys(at_line_start);
        end_typed = true;
    }
}

void answer_feeder::typed(std::size_t count)
{
    count = std::min(count, pending.size());
    if (count > 0) {
        at_line_start = pending[count - 1] == '\n';
        pending.erase(0, count);
    }
}

void answer_feeder::refused()
{
    pending.clear();
    next_step = steps.size();
    end_typed = true;
}

bool answer_feeder::finished() const
{
    const bool answers_over = next_step == steps.size() || went_astray;
    return pending.empty() && answers_over && (end_typed || !terminal);
}

std::optional<std::size_t> answer_feeder::stalled_step() const
{
    if (went_astray || !pending.empty() || next_step == steps.size()) {
        return std::nullopt;
    }
    return next_step;
}

} // namespace runner
